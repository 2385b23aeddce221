/*
 * Keeps a list of enabled cameras and converts between screen pixels and world units. Cameras join
 * in OnEnable and leave in OnDisable, so the list holds plain pointers without owning them.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace eng {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    // The camera enabled longest ago; disabling and enabling it again moves it to the back.
    return Cameras().empty() ? nullptr : Cameras().front();
}

float Camera::Aspect() const {
    return aspect_ > 0 ? aspect_ : float(Screen::Width()) / float(Screen::Height());
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ScreenToWorldPoint(screen, Screen::Width(), Screen::Height());
}
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreenPoint(world, Screen::Width(), Screen::Height());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int width, int height) const {
    // With size 5 and height 600 a pixel is 10 / 600 = 1/60 unit. On an 800 wide screen with the
    // camera at the origin, pixel (700, 0) becomes (5, 5); y is negated because pixels count
    // downwards.
    float unitsPerPixel = 2.f * orthographicSize_ / float(height);
    Vec3 c = transform().Position();
    return {c.x + (screen.x - width * 0.5f) * unitsPerPixel,
            c.y - (screen.y - height * 0.5f) * unitsPerPixel, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int width, int height) const {
    float pixelsPerUnit = float(height) / (2.f * orthographicSize_);
    Vec3 c = transform().Position();
    return {width * 0.5f + (world.x - c.x) * pixelsPerUnit,
            height * 0.5f - (world.y - c.y) * pixelsPerUnit, world.z};
}

}  // namespace eng
