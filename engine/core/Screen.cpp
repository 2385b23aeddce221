/*
 * Derives the game area from the window size, the wanted shape and the safe-area insets, all held
 * as file-level state. Each setter stores its input and calls Refresh, which recomputes the cached
 * area that the size getters and WindowToGame read.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
int g_windowW = 1080;
int g_windowH = 1920;
float g_shape = 0;
Screen::Insets g_insets{};
Screen::Area g_area{0, 0, 1080, 1920};
unsigned g_generation = 0;

void Refresh() {
    const Screen::Area area = Screen::GameAreaFor(g_windowW, g_windowH, g_shape, g_insets);
    // Only a size change counts; an area that merely moves keeps its generation.
    if (area.width != g_area.width || area.height != g_area.height) ++g_generation;
    g_area = area;
}
}  // namespace

int Screen::Width() {
    return g_area.width;
}
int Screen::Height() {
    return g_area.height;
}
int Screen::WindowWidth() {
    return g_windowW;
}
int Screen::WindowHeight() {
    return g_windowH;
}
Screen::Area Screen::GameArea() {
    return g_area;
}
float Screen::GameShape() {
    return g_shape;
}
unsigned Screen::Generation() {
    return g_generation;
}

void Screen::SetSize(int width, int height) {
    g_windowW = std::max(1, width);
    g_windowH = std::max(1, height);
    Refresh();
}

void Screen::SetGameShape(float widthOverHeight) {
    // Zero, negative, NaN and infinite shapes all become 0, meaning no fixed shape.
    g_shape = widthOverHeight > 0 && std::isfinite(widthOverHeight) ? widthOverHeight : 0;
    Refresh();
}

Screen::Insets Screen::SafeArea() {
    return g_insets;
}

void Screen::SetSafeArea(Insets insets) {
    g_insets = insets;
    Refresh();
}

Screen::Area Screen::GameAreaFor(int w, int h, float shape) {
    return GameAreaFor(w, h, shape, Insets{});
}

Screen::Area Screen::GameAreaFor(int w, int h, float shape, Insets in) {
    w = std::max(1, w);
    h = std::max(1, h);
    // The safe rectangle: each inset at least zero, and together never the whole window.
    const int left = std::clamp(in.left, 0, w - 1);
    // Limited by what left already took: for w = 100, insets 80 and 50 become 80 and 19, leaving
    // one pixel.
    const int right = std::clamp(in.right, 0, w - 1 - left);
    const int top = std::clamp(in.top, 0, h - 1);
    const int bottom = std::clamp(in.bottom, 0, h - 1 - top);
    const int sw = w - left - right, sh = h - top - bottom;
    Area a{left, top, sw, sh};
    if (shape <= 0) return a;
    // With 1920 by 1080 and shape 0.5, 1920 exceeds 540, so the width becomes 540 and x shifts by
    // 690.
    if (float(sw) > float(sh) * shape)
        a.width = std::clamp(int(std::lround(float(sh) * shape)), 1, sw);  // pillar-boxed
    else
        a.height = std::clamp(int(std::lround(float(sw) / shape)), 1, sh);  // spare height
    a.x = left + (sw - a.width) / 2;
    a.y = top + (sh - a.height) / 2;
    return a;
}

Vec2 Screen::WindowToGame(Vec2 p) {
    return {p.x - float(g_area.x), p.y - float(g_area.y)};
}

}  // namespace eng
