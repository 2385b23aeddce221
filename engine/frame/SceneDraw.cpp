/*
 * Appends draw commands back to front, so the order of the calls in Build decides what covers
 * what. Build resets the list, records the target size and may add the game area as a clip;
 * BuildWorld and BuildUi then append to the same list. World objects are gathered, sorted and
 * projected to pixels here, while canvases are laid out by a CanvasWalk and their graphics emit
 * their own commands. A clip travels as an index into the list's clips, with -1 for none.
 */
#include "engine/frame/SceneDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CanvasGroup.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"

namespace eng {
namespace {

// Exactly one of `sprite` and `burst` is set; BuildWorld tests `sprite` to pick the emitter.
struct WorldItem {
    int order;
    std::uint64_t serial;
    const SpriteRenderer* sprite;
    const ParticleBurst* burst;
};

struct Projection {
    float ppu, cx, cy, midX, midY;  // midX, midY: the view's centre in target pixels
    int clip;
    // World y grows upwards and target y downwards, hence the minus on y alone.
    Vec2 ToScreen(Vec2 w) const { return {midX + (w.x - cx) * ppu, midY - (w.y - cy) * ppu}; }
};

void EmitSprite(DrawList& out, const Projection& pr, const SpriteRenderer& r) {
    const Sprite* s = r.GetSprite().get();
    if (!s) return;
    Color c = r.GetColor();
    c.a *= CanvasGroup::EffectiveAlpha(r.gameObject());
    if (c.a <= 0) return;
    const Transform& t = r.transform();
    Vec3 scale = t.LossyScale();
    Vec2 size = r.Size();
    Vec2 full{size.x * scale.x, size.y * scale.y};
    float deg = t.Rotation().EulerZ();
    // The centre of the picture, turned with the object about its pivot.
    Vec2 off{(0.5f - s->Pivot().x) * full.x, (0.5f - s->Pivot().y) * full.y};
    // With a pivot of (0.5, 0) and a height of 2, `off` is (0, 1); turned by 90 degrees it becomes
    // (-1, 0), so the centre lies one unit left of the object's position.
    float rad = deg * math::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    Vec3 p = t.Position();
    Vec2 center{p.x + off.x * cs - off.y * sn, p.y + off.x * sn + off.y * cs};
    Vec2 sc = pr.ToScreen(center);
    // Sizes must stay positive, so a negative scale is dropped here and comes back as a flip
    // below.
    float w = std::abs(full.x) * pr.ppu, h = std::abs(full.y) * pr.ppu;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = s;
    cmd.src = {0, 0, float(s->Width()), float(s->Height())};
    cmd.dst = {sc.x - w * 0.5f, sc.y - h * 0.5f, w, h};
    cmd.color = c;
    // The y axis is mirrored on the target, which reverses the sense of rotation.
    cmd.angle = -deg;
    // A mirroring scale toggles the renderer's own flip, so the two together cancel out.
    cmd.flipX = r.FlipX() != (full.x < 0);
    cmd.flipY = r.FlipY() != (full.y < 0);
    cmd.clip = pr.clip;
    out.commands.push_back(cmd);
}

void EmitBurst(DrawList& out, const Projection& pr, const ParticleBurst& b) {
    const ParticleSettings& s = b.settings;
    float groupAlpha = CanvasGroup::EffectiveAlpha(b.gameObject());
    for (const auto& p : b.Particles()) {
        float u = p.age / p.life;
        // Size runs linearly from full to `endSize` over the life: with 0.3, a particle at half
        // its life has 1 - 0.7 * 0.5 = 0.65 of its size.
        float size = p.size * (1 + (s.endSize - 1) * u) * pr.ppu;
        DrawCommand cmd;
        cmd.kind = s.sprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Fill;
        cmd.sprite = s.sprite.get();
        if (s.sprite) cmd.src = {0, 0, float(s.sprite->Width()), float(s.sprite->Height())};
        Vec2 c = pr.ToScreen(p.position);
        float w = size * s.aspect, h = size;
        cmd.dst = {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        cmd.color = p.color;
        // Fading starts only at half the life: u = 0.5 still gives 1, u = 0.75 gives 0.5.
        cmd.color.a *= groupAlpha * (s.fadeOut ? std::min(1.f, 2.f * (1 - u)) : 1.f);
        cmd.angle = p.angle;
        cmd.clip = pr.clip;
        out.commands.push_back(cmd);
    }
}

}  // namespace

void SceneDraw::BuildWorld(DrawList& out, RectF area, int clip, const Camera& cam) {
    std::vector<WorldItem> items;
    for (const SpriteRenderer* r : SpriteRenderer::All())
        if (!r->IsDestroying() && cam.Sees(r->gameObject()->Layer()))
            items.push_back({r->SortingOrder(), r->serial_, r, nullptr});
    for (const ParticleBurst* b : ParticleBurst::All())
        if (b->IsAlive() && cam.Sees(b->gameObject()->Layer()))
            items.push_back({b->settings.sortingOrder, b->serial_, nullptr, b});
    // Equal sorting orders fall back to the serial, which keeps overlapping objects from swapping
    // between frames.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.order != b.order ? a.order < b.order : a.serial < b.serial;
    });
    Vec3 c = cam.transform().Position();
    // The scale comes from the height alone: an area 800 pixels high with an orthographic size of
    // 5 gives 80 pixels per unit, and a wider area shows more world at the sides.
    Projection pr{area.h / (2.f * cam.OrthographicSize()),
                  c.x,
                  c.y,
                  area.x + area.w * 0.5f,
                  area.y + area.h * 0.5f,
                  clip};
    for (const WorldItem& it : items) {
        if (it.sprite)
            EmitSprite(out, pr, *it.sprite);
        else
            EmitBurst(out, pr, *it.burst);
    }
}

void SceneDraw::BuildUi(DrawList& out, RectF area, int clip, bool backdrops) {
    const RectF whole{0, 0, float(out.width), float(out.height)};
    ui::CanvasWalk walk;
    for (ui::Canvas* canvas : ui::Canvas::Sorted()) {
        if (canvas->Backdrop() != backdrops) continue;
        walk.Run(*canvas, backdrops ? whole : area);
        // Taken before the insert: the walk numbers its clips from its own list, so with 3 clips
        // already in `out`, its clip 1 becomes 4.
        int clipBase = int(out.clips.size());
        out.clips.insert(out.clips.end(), walk.clips.begin(), walk.clips.end());
        for (const ui::UiNode& n : walk.nodes) {
            if (!n.graphic) continue;
            // A long scrolling list (the level grid) keeps most of its items outside the
            // view: they would draw nothing, but a label would still be rendered to a texture.
            if (n.state.clip >= 0) {
                const RectF seen = RectF::Intersect(n.state.screenRect, n.clipRect);
                if (seen.w <= 0 || seen.h <= 0) continue;
            }
            ui::UiDrawState st = n.state;
            // A graphic inside a scrolling area keeps its rectangle and clip even when it covers
            // the window.
            if (n.graphic->CoversWindow() && st.clip < 0) {
                st.screenRect = whole;
                st.clip = -1;
            } else {
                // Scrolling areas are already cut to the game area by the walk.
                st.clip = st.clip >= 0 ? st.clip + clipBase : (backdrops ? -1 : clip);
            }
            n.graphic->Emit(out, st);
        }
    }
}

void SceneDraw::Build(DrawList& out, int width, int height, const Camera* camera, bool includeUi) {
    Build(out, width, height, RectF{0, 0, float(width), float(height)}, camera, includeUi);
}

void SceneDraw::Build(DrawList& out, int width, int height, RectF area, const Camera* camera,
                      bool includeUi) {
    out.Clear();
    // Set before any BuildUi call, which reads the target size back from the list.
    out.width = width;
    out.height = height;
    out.clearColor = camera ? camera->BackgroundColor() : Color::Black();
    // Only a game area smaller than the target needs cutting out: the whole target needs no
    // clip, and most frames are drawn that way.
    int clip = -1;
    if (area.x > 0 || area.y > 0 || area.w < float(width) || area.h < float(height)) {
        clip = int(out.clips.size());
        out.clips.push_back(area);
    }
    // Backdrops show only around a game area smaller than the target.
    if (includeUi && clip >= 0) BuildUi(out, area, clip, true);
    if (camera) BuildWorld(out, area, clip, *camera);
    if (includeUi) BuildUi(out, area, clip, false);
}

}  // namespace eng
