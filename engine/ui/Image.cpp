/*
 * Turns an image into draw commands: a plain fill without a sprite, nine pieces for a sliced
 * sprite with borders, otherwise one sprite rectangle. Emit settles colour and clip first, then
 * narrows the target for aspect and fill amount, and EmitSliced copies that prepared command for
 * each piece. Nothing is emitted for a fully transparent image or an empty rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) {
        Vec2 a = rt->AnchorMin();
        rt->SetAnchors(a, a);
        rt->SetSizeDelta({float(sprite_->Width()), float(sprite_->Height())});
    }
}

void Image::Emit(DrawList& out, const UiDrawState& st) const {
    DrawCommand c;
    c.color = color_ * st.tint;
    c.color.a *= st.alpha;
    if (c.color.a <= 0.f) return;
    c.clip = st.clip;
    RectF dst = st.screenRect;
    if (!sprite_) {
        c.kind = DrawCommand::Kind::Fill;
        float w = dst.w * fillAmount_;
        c.dst = {fillFromRight_ ? dst.XMax() - w : dst.x, dst.y, w, dst.h};
        if (c.dst.w > 0) out.commands.push_back(c);
        return;
    }
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = sprite_.get();
    RectF src{0, 0, float(sprite_->Width()), float(sprite_->Height())};
    if (preserveAspect_ && type_ != ImageType::Sliced) {
        // The smaller ratio lets the whole sprite fit: 100 x 50 in 200 x 200 gives k = 2, so 200 x
        // 100 with 50 left free above and below.
        float k = std::min(dst.w / src.w, dst.h / src.h);
        RectF fit{0, 0, src.w * k, src.h * k};
        fit.x = dst.x + (dst.w - fit.w) * 0.5f;
        fit.y = dst.y + (dst.h - fit.h) * 0.5f;
        dst = fit;
    }
    if (type_ == ImageType::Sliced && !sprite_->Border().Empty()) {
        if (fillAmount_ < 1) {  // a sliced bar shrinks by its width, keeping its round ends
            float w = dst.w * fillAmount_;
            if (fillFromRight_) dst.x = dst.XMax() - w;
            dst.w = w;
        }
        EmitSliced(out, dst, st.pixelsPerUnit * st.animationScale * borderScale_, c);
        return;
    }
    if (fillAmount_ < 1) {
        float f = fillAmount_;
        if (fillFromRight_) {
            // Source and target are cut by the same share, so the art is cropped and not squeezed:
            // a quarter filled from the right shows columns 75 to 100 of a sprite 100 wide.
            src.x += src.w * (1 - f);
            dst.x += dst.w * (1 - f);
        }
        src.w *= f;
        dst.w *= f;
        if (dst.w <= 0) return;
    }
    c.src = src;
    c.dst = dst;
    out.commands.push_back(c);
}

void Image::EmitSliced(DrawList& out, RectF dst, float pxScale, const DrawCommand& base) const {
    const SpriteBorder& b = sprite_->Border();
    float sw = float(sprite_->Width()), sh = float(sprite_->Height());
    // Corners shrink together when the rectangle is smaller than both borders.
    float l = b.left * pxScale, r = b.right * pxScale, t = b.top * pxScale, bo = b.bottom * pxScale;
    // Two borders of 30 in a width of 40 scale by 40 / 60 to 20 each, leaving no middle. The test
    // for a sum above zero keeps a borderless axis from dividing by zero.
    float kx = (l + r) > dst.w && l + r > 0 ? dst.w / (l + r) : 1.f;
    float ky = (t + bo) > dst.h && t + bo > 0 ? dst.h / (t + bo) : 1.f;
    l *= kx, r *= kx, t *= ky, bo *= ky;
    // Source cuts stay in sprite pixels, unscaled; only the target cuts below use the scaled
    // borders.
    const float sx[4] = {0, b.left, sw - b.right, sw};
    const float sy[4] = {0, b.top, sh - b.bottom, sh};
    // The nine pieces meet on whole pixels: a renderer rounds each piece's own rectangle, and
    // pieces cut at fractions of a pixel would leave a seam of the scene showing between them.
    const float dx[4] = {std::round(dst.x), std::round(dst.x + l), std::round(dst.XMax() - r),
                         std::round(dst.XMax())};
    const float dy[4] = {std::round(dst.y), std::round(dst.y + t), std::round(dst.YMax() - bo),
                         std::round(dst.YMax())};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            DrawCommand c = base;
            c.artScale = pxScale * std::min(kx, ky);
            // Pieces are numbered row by row from the top left, so 4 is the centre.
            c.slice = j * 3 + i;
            c.src = {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            c.dst = {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A missing border or a squeezed-out middle gives a piece without area, which is
            // skipped.
            if (c.src.w > 0 && c.src.h > 0 && c.dst.w > 0 && c.dst.h > 0) out.commands.push_back(c);
        }
}

}  // namespace eng::ui
