/*
 * Works out how many screen pixels a canvas unit takes and how large a canvas is in its own units,
 * and keeps the registry of enabled canvases. Size divides the screen by ScaleFactor, so the two
 * must be asked for the same screen to agree. OnEnable and OnDisable add and remove the canvas,
 * and Sorted orders a copy of that list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}
std::uint64_t g_serial = 0;
}  // namespace

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // A fresh serial on every enable: a canvas switched off and on again moves in front of others
    // of the same sorting order.
    serial_ = ++g_serial;
    Registry().push_back(this);
    EventSystem::Current();  // clicks are routed from the first canvas on
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor(int w, int h) const {
    // log2 of a size of 0 is minus infinity, which would leave Size no usable scale to divide by.
    if (w <= 0 || h <= 0) return 1;
    if (fit_) return FitScale(w, h, reference_);
    // Blend in log space so that a screen twice as wide and half as high as the reference
    // keeps the scale at 1 with an even match.
    float lw = std::log2(float(w) / reference_.x), lh = std::log2(float(h) / reference_.y);
    // With reference 1080 x 1920 on a 2160 x 1920 screen, lw is 1 and lh is 0, so an even match
    // gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * std::clamp(match_, 0.f, 1.f));
}
float Canvas::FitScale(int w, int h, Vec2 reference) {
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    return std::min(float(w) / reference.x, float(h) / reference.y);
}
Vec2Int Canvas::ScreenSize() const {
    return backdrop_ ? Vec2Int{Screen::WindowWidth(), Screen::WindowHeight()}
                     : Vec2Int{Screen::Width(), Screen::Height()};
}
float Canvas::ScaleFactor() const {
    const Vec2Int s = ScreenSize();
    return ScaleFactor(s.x, s.y);
}

Vec2 Canvas::Size(int w, int h) const {
    float k = ScaleFactor(w, h);
    return {float(w) / k, float(h) / k};
}
Vec2 Canvas::Size() const {
    const Vec2Int s = ScreenSize();
    return Size(s.x, s.y);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> list = Registry();
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return list;
}

}  // namespace eng::ui
