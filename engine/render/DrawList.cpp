#include "engine/render/DrawList.h"

#include <algorithm>

namespace eng {

RectF RectF::Intersect(RectF a, RectF b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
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
        it.src = c.src;
        it.dst = c.dst;
        it.color = c.color;
        it.angle = c.angle;
        it.flipX = c.flipX;
        it.flipY = c.flipY;
        it.textPixelSize = c.textPixelSize;
        it.textScale = c.textScale;
        it.clip = c.clip;
    }
}

}  // namespace eng
