#pragma once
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
    /// Width over height of the screen.
    float Aspect() const;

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
};

}  // namespace eng
