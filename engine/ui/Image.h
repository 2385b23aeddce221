#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

/// How an Image covers its rectangle.
enum class ImageType {
    Simple,  ///< the picture stretched (or fitted, with preserve aspect) to the rectangle
    Sliced,  ///< nine parts: the sprite's border keeps its size, the middle stretches
    Filled,  ///< horizontally cut at the fill amount, from the left (or the right)
};

/// A UI picture, or a flat colour when it has no sprite. The colour tints the picture.
/// A fill amount below 1 cuts any image type horizontally (progress bars).
class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = math::Clamp01(f); }
    /// Fills from the right edge instead of the left.
    void SetFillFromRight(bool on) { fillFromRight_ = on; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    /// Scales a sliced sprite's border: 2 draws the corners at half their pixel size.
    void SetPixelsPerUnitMultiplier(float m) { borderScale_ = m > 0 ? 1.f / m : 1.f; }
    /// Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();

    void Emit(DrawList& out, const UiDrawState& state) const override;

private:
    void EmitSliced(DrawList& out, RectF dst, float pxScale, const DrawCommand& base) const;
    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1;
    bool fillFromRight_ = false;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
};

}  // namespace eng::ui
