/*
 * Flattens a canvas' object tree into nodes in draw order, each with its screen rectangle, alpha,
 * tint and clip. Run builds the root Frame, and Walker::Visit recurses depth first, handing each
 * child a copy of its parent's Frame, so transform, alpha and clipping build up on the way down
 * without leaking between siblings. Layout groups are arranged in the same walk, before their
 * children are visited, so a walk may change rectangles as well as read them.
 */
#include "engine/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace eng::ui {
namespace {

// What an object hands to its children. `local` is its rectangle in canvas units relative to its
// own pivot, with y upwards; `clip` indexes CanvasWalk::clips, -1 meaning none; `clipRect` is in
// target pixels.
struct Frame {
    UiXform xform;
    RectF local;
    float alpha;
    int clip;
    RectF clipRect;
    bool blocks;
};

struct Walker {
    CanvasWalk& out;
    float k;      // screen pixels per canvas unit
    Vec2 origin;  // top-left corner of the canvas in target pixels
    float screenH;

    // The corners are sorted because a negative scale swaps them. Canvas y runs up and target y
    // runs down, hence the flip: at origin 0 and height 1920, a box from y 0 to 100 gets its top
    // at 1820.
    RectF ToScreen(const UiXform& x, RectF r) const {
        Vec2 a = x.Apply({r.x, r.y}), b = x.Apply({r.XMax(), r.YMax()});
        float x0 = std::min(a.x, b.x) * k, x1 = std::max(a.x, b.x) * k;
        float y0 = std::min(a.y, b.y) * k, y1 = std::max(a.y, b.y) * k;
        return {origin.x + x0, origin.y + screenH - y1, x1 - x0, y1 - y0};
    }

    void Visit(GameObject& go, const Frame& parent, bool isRoot) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!go.ActiveSelf() || go.IsDestroying()) return;
        Frame f = parent;
        auto* rt = go.GetComponent<RectTransform>();
        auto* button = go.GetComponent<Button>();
        // The root keeps the frame Run made for it. An object without a RectTransform passes its
        // parent's frame on, so its children are laid out in the parent's rectangle.
        if (!isRoot && rt) {
            Vec2 pivot;
            RectF r = rt->RectInParent(parent.local, pivot);
            Vec3 s = rt->transform().LocalScale();
            float press = button ? button->CurrentScale() : 1.f;
            // The press scale goes into the transform, so everything below a held button shrinks
            // with it.
            f.xform = parent.xform.Then({s.x * press, s.y * press}, pivot);
            // Measured from the pivot, so that scaling leaves the pivot in place: a span from 100
            // to 300 with its pivot at 200 becomes -100 to 100.
            f.local = {r.x - pivot.x, r.y - pivot.y, r.w, r.h};
        }
        if (auto* g = go.GetComponent<CanvasGroup>(); g && g->Enabled()) {
            f.alpha *= g->Alpha();
            // Once a group lets clicks through, no group further down can turn blocking back on.
            f.blocks = f.blocks && g->BlocksRaycasts();
        }
        RectF screen = ToScreen(f.xform, f.local);

        // The first enabled graphic; nearly always the first graphic, which is kept.
        const Graphic* graphic = go.GetComponent<Graphic>();
        if (graphic && !graphic->Enabled()) {
            graphic = nullptr;
            for (auto& c : go.Components())
                if (auto* gr = dynamic_cast<const Graphic*>(c.get());
                    gr && gr->Enabled() && !gr->IsDestroying()) {
                    graphic = gr;
                    break;
                }
        }
        if (graphic || button) {
            UiNode n;
            n.object = &go;
            n.graphic = graphic;
            n.state = {screen,
                       k,
                       std::abs(f.xform.scale.y),
                       f.alpha,
                       button && button->Enabled() ? button->CurrentTint() : Color::White(),
                       f.clip};
            n.clipRect = f.clipRect;
            n.catchesClicks = f.blocks && ((graphic && graphic->RaycastTarget()) || button);
            out.nodes.push_back(n);
        }

        if (auto* layout = go.GetComponent<LayoutGroup>(); layout && layout->Enabled()) {
            layout->Arrange(f.local);
            // A container that fits its content may have changed its own rectangle.
            if (rt && !isRoot) {
                Vec2 pivot;
                RectF r = rt->RectInParent(parent.local, pivot);
                f.local = {r.x - pivot.x, r.y - pivot.y, r.w, r.h};
            }
        }
        if (auto* scroll = go.GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            // Done after this object's node is recorded, so only its children are cut by it.
            // Intersecting keeps a nested area from showing outside the outer one.
            f.clipRect = RectF::Intersect(f.clipRect, screen);
            // The index of the entry pushed on the next line, so it must be taken first.
            f.clip = int(out.clips.size());
            out.clips.push_back(f.clipRect);
        }
        for (std::size_t i = 0; i < go.ChildCount(); ++i) Visit(*go.Child(i), f, false);
    }
};

}  // namespace

void CanvasWalk::Run(Canvas& canvas, int w, int h) {
    Run(canvas, RectF{0, 0, float(w), float(h)});
}

void CanvasWalk::Run(Canvas& canvas, RectF area) {
    // Clip indices count from the start of `clips`, so a CanvasWalk reused for another canvas must
    // start empty.
    nodes.clear();
    clips.clear();
    const int w = int(std::lround(area.w)), h = int(std::lround(area.h));
    Vec2 size = canvas.Size(w, h);
    Walker walker{*this, canvas.ScaleFactor(w, h), {area.x, area.y}, float(h)};
    // The root's pivot is the canvas centre: a 1080 x 1920 canvas is placed at (540, 960) with a
    // local rectangle starting at (-540, -960).
    Frame root{{{1, 1}, {size.x * 0.5f, size.y * 0.5f}},
               {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y},
               1.f,
               -1,
               area,
               true};
    GameObject* go = canvas.gameObject();
    // The canvas' own CanvasGroups above it (if it is nested under plain objects) still count.
    if (go->Parent()) {
        // Asked of the parent because Visit applies the canvas object's own group itself.
        root.alpha = CanvasGroup::EffectiveAlpha(go->Parent());
        root.blocks = CanvasGroup::EffectiveBlocksRaycasts(go->Parent());
    }
    walker.Visit(*go, root, true);
}

}  // namespace eng::ui
