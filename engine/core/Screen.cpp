/*
 * Works out which part of the window the game draws in. Both setters store a cleaned value and
 * call Refresh, which recomputes the cached area that the size getters and WindowToGame read.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
int g_windowW = 1080;
int g_windowH = 1920;
float g_shape = 0;
Screen::Area g_area{0, 0, 1080, 1920};
unsigned g_generation = 0;

void Refresh() {
    const Screen::Area area = Screen::GameAreaFor(g_windowW, g_windowH, g_shape);
    // Only a size change counts: with shape 1, going from 1000x500 to 1200x500 shifts x from 250
    // to 350 but keeps the generation.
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
    // NaN fails the comparison, so it too becomes 0.
    g_shape = widthOverHeight > 0 && std::isfinite(widthOverHeight) ? widthOverHeight : 0;
    Refresh();
}

Screen::Area Screen::GameAreaFor(int w, int h, float shape) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (shape <= 0) return {0, 0, w, h};
    Area a{0, 0, w, h};
    // At 1080x1920, shape 0.5 gives width 960 and x 60; shape 0.75 would need width 1440, so
    // height becomes 1440 and y 240.
    if (float(w) > float(h) * shape)
        a.width = std::clamp(int(std::lround(float(h) * shape)), 1, w);  // pillar-boxed
    else
        a.height = std::clamp(int(std::lround(float(w) / shape)), 1, h);  // spare height
    a.x = (w - a.width) / 2;
    a.y = (h - a.height) / 2;
    return a;
}

Vec2 Screen::WindowToGame(Vec2 p) {
    return {p.x - float(g_area.x), p.y - float(g_area.y)};
}

}  // namespace eng
