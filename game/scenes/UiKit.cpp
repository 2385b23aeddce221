/*
 * Gives the screens their shared building blocks: sprites kept by key, and small functions that
 * make placed or stretched objects with pictures, captions and buttons on them. The sprite
 * functions share one map for the whole run and get their pixels through the art cache, so a key
 * stands for one picture wherever it is asked for. The widget functions build on one another, from
 * Node and Fill through Picture and Label up to buttons and panels. Composite and Mirror work on
 * plain images for callers that draw their own.
 */
#include "game/scenes/UiKit.h"

#include <algorithm>
#include <map>

#include "engine/ui/RectTransform.h"
#include "game/art/ArtCache.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"

namespace UiKit {

using eng::Vec2;
using eng::ui::RectTransform;

namespace {
// The insets, the cache key and the drawing of the panel frame all use this pair, so they agree on
// where the frame is sliced.
constexpr int kPanelCorner = 48, kPanelHeader = 130;
}

eng::Color ToUi(art::Color c) {
    return {c.r, c.g, c.b, c.a};
}
eng::SpritePtr ToSprite(eng::Image image) {
    return eng::Sprite::Create(std::move(image));
}

namespace {
// Shared by CachedSprite, DeferredSprite and ScalableSprite. The first call for a key decides the
// sprite, and a later call with another size or drawing still gets that one, so a key has to name
// all that changes the picture.
std::map<std::string, eng::SpritePtr>& Sprites() {
    static std::map<std::string, eng::SpritePtr> sprites;
    return sprites;
}
}  // namespace

// Draws at once when the key is new. The reference to the slot stays good even if `draw` adds
// sprites of its own, because a std::map does not move its entries. If `draw` throws, the slot
// stays empty and the next call tries again.
eng::SpritePtr CachedSprite(const std::string& key, const std::function<eng::Image()>& draw) {
    eng::SpritePtr& slot = Sprites()[key];
    if (!slot) slot = ToSprite(art::CachedArt("ui/" + key, draw));
    return slot;
}

// Needs the size up front, because the layout may ask for it before anything is drawn. The lambda
// owns its key and its drawing, as both outlive this call.
eng::SpritePtr DeferredSprite(const std::string& key, int width, int height,
                              std::function<eng::Image()> draw) {
    eng::SpritePtr& slot = Sprites()[key];
    if (!slot)
        slot = eng::Sprite::CreateDeferred(width, height, [key, draw = std::move(draw)] {
            return art::CachedArt("ui/" + key, draw);
        });
    return slot;
}

// Width and height are the layout size; the size to paint at reaches `draw` as its arguments, so a
// drawing should use those and not the layout size.
eng::SpritePtr ScalableSprite(const std::string& key, int width, int height,
                              std::function<eng::Image(int, int)> draw) {
    eng::SpritePtr& slot = Sprites()[key];
    if (!slot)
        slot = eng::Sprite::CreateScalable(width, height,
                                           art::CachedPainter("ui/" + key, std::move(draw)));
    return slot;
}

// The key names the layout size too: two buttons of one colour but other proportions are
// different pictures, whatever size each is painted at.
eng::SpritePtr ButtonSprite(art::ButtonColor color, int width, int height) {
    return ScalableSprite("button/" + std::to_string(int(color)) + "/" + std::to_string(width) +
                              "x" + std::to_string(height),
                          width, height, [=](int w, int h) { return art::Button(color, w, h); });
}
// Round buttons, glyphs and icons are square, so their drawings take the width and ignore the
// height.
eng::SpritePtr RoundSprite(art::ButtonColor color, int size) {
    return ScalableSprite("round/" + std::to_string(int(color)) + "/" + std::to_string(size), size,
                          size, [=](int w, int) { return art::RoundButton(color, w); });
}
eng::SpritePtr GlyphSprite(art::GlyphKind kind, int size) {
    return ScalableSprite("glyph/" + std::to_string(int(kind)) + "/" + std::to_string(size), size,
                          size, [=](int w, int) { return art::Glyph(kind, w); });
}
eng::SpritePtr IconSprite(int iconKind, int size) {
    return ScalableSprite("icon/" + std::to_string(iconKind) + "/" + std::to_string(size), size,
                          size, [=](int w, int) { return art::Icon(art::IconKind(iconKind), w); });
}

// The pivot is the centre, so `pos` is the way from the anchor to the middle of the object, not to
// an edge or corner.
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos,
                      Vec2 size) {
    auto* go = eng::ui::CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Place(anchor, pos, size, {0.5f, 0.5f});
    return go;
}

eng::GameObject* Fill(const std::string& name, eng::GameObject* parent) {
    auto* go = eng::ui::CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Stretch();
    return go;
}

// The picture keeps its proportions inside `size` and does not stretch to fill it. The sprite may
// be null, as for a shop card's icon before an item is shown.
eng::ui::Image* Picture(const std::string& name, eng::GameObject* parent, eng::SpritePtr sprite,
                        Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* img = Node(name, parent, anchor, pos, size)->AddComponent<eng::ui::Image>();
    img->SetSprite(std::move(sprite));
    img->SetPreserveAspect(true);
    return img;
}

// The text sits on a new child that fills the parent; callers reach that child through the
// returned Text to inset it. An outline above 0 brings the shadow with it, and 0 gives plain
// letters.
eng::ui::Text* Label(eng::GameObject* parent, const std::string& text, float size, eng::Color color,
                     float outline) {
    auto* t = Fill("Label", parent)->AddComponent<eng::ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetBold(true);
    t->SetColor(color);
    if (outline > 0) {
        t->SetOutline(ToUi(art::ui::kInk), outline);
        t->SetShadow({0, 4}, 0.3f);
    }
    return t;
}

// Makes two objects, the named box and a "Label" inside it. The returned Text belongs to the inner
// one, so moving the whole label means moving its parent.
eng::ui::Text* LabelAt(const std::string& name, eng::GameObject* parent, const std::string& text,
                       float size, eng::Color color, Vec2 anchor, Vec2 pos, Vec2 boxSize,
                       float outline) {
    auto* t = Label(Node(name, parent, anchor, pos, boxSize), text, size, color, outline);
    return t;
}

// Caption and inset scale with the height: a pill 100 high gets a 36-unit font and 12 units of
// free space at the bottom.
eng::ui::Button* PillButton(const std::string& name, eng::GameObject* parent,
                            art::ButtonColor color, const std::string& caption, Vec2 anchor,
                            Vec2 pos, Vec2 size) {
    auto* img =
        Picture(name, parent, ButtonSprite(color, int(size.x), int(size.y)), anchor, pos, size);
    auto* b = img->gameObject()->AddComponent<eng::ui::Button>();
    auto* label = Label(img->gameObject(), caption, size.y * 0.36f, eng::Color::White(), 4);
    // The face is the upper part of the pill picture: the caption sits on it.
    label->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, size.y * 0.12f);
    return b;
}

// The glyph takes 62% of the button and sits 4% above its middle: for size 100 that is 62 units,
// raised by 4. It lets taps through to the button's own image.
eng::ui::Button* RoundButton(const std::string& name, eng::GameObject* parent,
                             art::ButtonColor color, eng::SpritePtr glyph, Vec2 anchor, Vec2 pos,
                             float size) {
    auto* img = Picture(name, parent, RoundSprite(color, int(size)), anchor, pos, {size, size});
    if (glyph) {
        auto* g = Picture("Glyph", img->gameObject(), std::move(glyph), {0.5f, 0.5f},
                          {0, size * 0.04f}, {size * 0.62f, size * 0.62f});
        g->SetRaycastTarget(false);
    }
    return img->gameObject()->AddComponent<eng::ui::Button>();
}

// The centre is 24 units in from the parent's top right corner, so the 120-unit button sticks out
// 36 units past both edges.
eng::ui::Button* CloseButton(eng::GameObject* parent) {
    auto* img = Picture("CloseButton", parent, GlyphSprite(art::GlyphKind::Close, 120), {1, 1},
                        {-24, -24}, {120, 120});
    return img->gameObject()->AddComponent<eng::ui::Button>();
}

// What is added to the parent after the veil draws above it, so a panel has to be created later
// than its dimmer.
eng::GameObject* Dimmer(eng::GameObject* parent) {
    auto* go = Fill("Dimmer", parent);
    auto* veil = go->AddComponent<eng::ui::Image>();
    veil->SetColor({0.05f, 0.03f, 0.15f, 0.62f});
    veil->SetCoversWindow(true);  // the bands around the game area dim with it
    return go;
}

eng::GameObject* Frame(const std::string& name, eng::GameObject* parent, Vec2 size,
                       const std::string& title, eng::ui::Text** titleLabel) {
    // One frame picture serves every panel: the sprite is immutable and only its slices stretch.
    static const eng::SpritePtr sprite = [] {
        // The insets are needed now, for the borders, while the picture itself is drawn later by
        // the deferred sprite.
        const art::NineSlice frame = art::PanelFrameInsets(kPanelCorner, kPanelHeader);
        return eng::Sprite::CreateDeferred(
            frame.image.width, frame.image.height,
            [] {
                return art::CachedArt(
                    "ui/panel/" + std::to_string(kPanelCorner) + "/" + std::to_string(kPanelHeader),
                    [] { return art::PanelFrame(kPanelCorner, kPanelHeader).image; });
            },
            {.border = {float(frame.left), float(frame.top), float(frame.right),
                        float(frame.bottom)}});
    }();
    auto* go = Node(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    auto* body = go->AddComponent<eng::ui::Image>();
    body->SetSprite(sprite);
    body->SetType(eng::ui::ImageType::Sliced);
    // The title's centre is 65 + 8 = 73 units below the top edge. Its box leaves 110 units free on
    // each side, enough for a close button, which reaches 84 units in; `size.x` has to be well
    // above 220 for any title to fit.
    auto* t = LabelAt("Title", go, title, 64, eng::Color::White(), {0.5f, 1},
                      {0, -kPanelHeader / 2.f - 8}, {size.x - 220, 110}, 5);
    if (titleLabel) *titleLabel = t;
    return go;
}

// Lays `over` on the middle of `base`, moved by `dy` rows towards higher y. Parts that fall
// outside are dropped, and the result keeps the size of `base`.
eng::Image Composite(eng::Image base, const eng::Image& over, int dy) {
    const int ox = (base.width - over.width) / 2, oy = (base.height - over.height) / 2 + dy;
    for (int y = 0; y < over.height; ++y)
        for (int x = 0; x < over.width; ++x) {
            const int bx = x + ox, by = y + oy;
            if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
            const eng::Rgba8 s = over.At(x, y);
            eng::Rgba8& d = base.At(bx, by);
            // Colours are not premultiplied, so each is weighted by its alpha and the sum divided
            // by the joint alpha. With both alphas near 0.5 the joint one is 0.75, and 200 over
            // 100 gives (100 + 25) / 0.75, about 167.
            const float sa = s.a / 255.f, da = d.a / 255.f;
            const float oa = sa + da * (1 - sa);
            // Both pixels are fully transparent: going on would divide by zero.
            if (oa <= 0) continue;
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
                const float v = (sc * sa + dc * da * (1 - sa)) / oa;
                // The cast cuts off the fraction, so adding 0.5 first rounds to the nearest value.
                return std::uint8_t(std::clamp(v + 0.5f, 0.f, 255.f));
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                 std::uint8_t(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f))};
        }
    return base;
}

// Swaps left and right: in an image 4 wide, column 0 goes to 3 and column 1 to 2. The top bar
// turns the play glyph into its back arrow this way.
eng::Image Mirror(const eng::Image& image) {
    eng::Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.At(image.width - 1 - x, y) = image.At(x, y);
    return out;
}

}  // namespace UiKit
