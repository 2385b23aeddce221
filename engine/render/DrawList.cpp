/*
 * Turns a frame's draw commands into a comparable signature and works out from two signatures
 * which part of the screen has to be drawn again. Sign copies each command into the item at the
 * same index, rounding places and tints to what reaches the screen. Damage then pairs the items of
 * two signatures by index and gathers the reach of those that differ. Sign overwrites its target,
 * so the earlier frame's signature must live in a separate object.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

RectF RectF::Intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

RectF RectF::Union(RectF a, RectF b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.XMax(), b.XMax()) - x0, std::max(a.YMax(), b.YMax()) - y0};
}

namespace {

// With the truncation in PixelPlacement, 99.995 lands on 100 while 99.98 becomes 99.
float Snap(float v) {
    const float whole = std::round(v);
    return std::abs(v - whole) < 0.01f ? whole : v;
}

}  // namespace

RectF PixelPlacement(RectF dst) {
    return {std::trunc(Snap(dst.x)), std::trunc(Snap(dst.y)), std::trunc(Snap(dst.w)),
            std::trunc(Snap(dst.h))};
}

std::uint8_t TintByte(float channel) {
    // Clamping comes first so that a channel above 1 cannot wrap round in the byte; 0.5 gives
    // 127.5, which rounds to 128.
    return std::uint8_t(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

namespace {

// A pixel of linear filtering around a rectangle, out to whole pixels.
RectF Padded(RectF r) {
    const float x0 = std::floor(r.x) - 2, y0 = std::floor(r.y) - 2;
    const float x1 = std::ceil(r.XMax()) + 2, y1 = std::ceil(r.YMax()) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where an item may leave pixels: its rectangle turned about its centre, padded.
RectF Reach(const FrameSignature::Item& it) {
    RectF r = it.dst;
    if (it.angle != 0) {
        // Half the diagonal reaches every corner at any angle: a 30 x 40 item gets a 50 x 50
        // square.
        const float half = 0.5f * std::sqrt(r.w * r.w + r.h * r.h);
        const Vec2 c = r.Center();
        r = {c.x - half, c.y - half, 2 * half, 2 * half};
    }
    return Padded(r);
}

}  // namespace

std::optional<RectF> FrameSignature::Damage(const FrameSignature& before,
                                            const FrameSignature& after, const LabelReach& labels) {
    // Items hold only an index into the clips, so they can be compared only while both clip lists
    // are equal.
    if (before.width != after.width || before.height != after.height ||
        before.clearColor != after.clearColor || before.clips != after.clips ||
        before.items.size() != after.items.size())
        return std::nullopt;
    RectF damage;
    for (std::size_t i = 0; i < after.items.size(); ++i) {
        const Item& a = before.items[i];
        const Item& b = after.items[i];
        if (a == b) continue;
        if (a.kind == DrawCommand::Kind::Text || b.kind == DrawCommand::Kind::Text) {
            // A turned label's reach is not its place's: the whole frame.
            if (a.kind != b.kind || a.angle != 0 || b.angle != 0 || !labels) return std::nullopt;
            const std::optional<RectF> reach = labels(i);
            if (!reach) return std::nullopt;
            // An empty reach is skipped before padding, which would make it at least 4 pixels wide
            // and high.
            if (reach->w > 0 && reach->h > 0) damage = RectF::Union(damage, Padded(*reach));
            continue;
        }
        // The old place counts too, since what lay beneath the item has to show again.
        damage = RectF::Union(damage, RectF::Union(Reach(a), Reach(b)));
    }
    damage = RectF::Intersect(damage, {0, 0, float(after.width), float(after.height)});
    // Past half the screen, drawing it all costs about the same and is simpler to get right.
    if (damage.w * damage.h > 0.5f * float(after.width) * float(after.height)) return std::nullopt;
    // With no differing items this is a zero-sized rectangle, unlike nullopt, which asks for the
    // whole frame.
    return damage;
}

void DrawList::Sign(FrameSignature& out) const {
    out.width = width;
    out.height = height;
    out.clearColor = clearColor;
    out.clips = clips;
    // Reused items keep old values, so the loop must assign every field of Item.
    out.items.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        FrameSignature::Item& it = out.items[i];
        it.kind = c.kind;
        it.sprite = c.sprite ? c.sprite->Id() : 0;
        it.text = c.textId;
        it.textVersion = c.textVersion;
        // Sprites are cut from their pictures in whole pixels.
        it.src = c.kind == DrawCommand::Kind::Sprite
                     ? RectF{std::round(c.src.x), std::round(c.src.y),
                             std::max(1.f, std::round(c.src.w)), std::max(1.f, std::round(c.src.h))}
                     : c.src;
        it.dst = c.kind != DrawCommand::Kind::Text && c.angle == 0 ? PixelPlacement(c.dst) : c.dst;
        it.r = TintByte(c.color.r);
        it.g = TintByte(c.color.g);
        it.b = TintByte(c.color.b);
        it.a = TintByte(c.color.a);
        it.angle = c.angle;
        it.flipX = c.flipX;
        it.flipY = c.flipY;
        it.textPixelSize = c.textPixelSize;
        it.textScale = c.textScale;
        it.clip = c.clip;
    }
}

}  // namespace eng
