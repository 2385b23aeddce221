#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// Orthographic camera. `OrthographicSize` is half the visible height in world units; the
/// visible width follows from the screen's aspect. Screen points are pixels, origin top-left.
class Camera : public Component {
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    /// Width over height of what the camera shows: the screen's, unless set.
    float Aspect() const;
    /// Fixes the aspect (a camera rendering into a picture of its own shape).
    void SetAspect(float aspect) { aspect_ = aspect; }
    /// Goes back to following the screen.
    void ResetAspect() { aspect_ = 0; }
    /// Height in pixels of what the camera renders into: the screen.
    int PixelHeight() const;
    /// The render layers the camera draws, one bit per layer (bit n: layer n); all by default.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    /// Whether the camera draws objects of `layer`.
    bool Sees(int layer) const { return (cullingMask_ >> layer) & 1u; }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The same, for an explicit screen size (render targets).
    Vec3 ScreenToWorldPoint(Vec3 screen, int width, int height) const;
    Vec3 WorldToScreenPoint(Vec3 world, int width, int height) const;

    /// The first active camera, or nullptr.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color background_ = Color::Black();
    float aspect_ = 0;  // 0: the screen's
    std::uint32_t cullingMask_ = 0xffffffffu;
};

}  // namespace eng
