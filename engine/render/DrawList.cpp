#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

RectF RectF::Intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {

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
    return std::uint8_t(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

void DrawList::Sign(FrameSignature& out) const {
    out.width = width;
    out.height = height;
    out.clearColor = clearColor;
    out.clips = clips;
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
