/*
 * Renders the shop's card, picture stage and locked-item veil, and rounds off existing pictures.
 * Each function paints a canvas through the rounded box that Inset builds and returns the canvas's
 * image. The drawn pieces scale with the width alone, from a design 460 wide for the card and 300
 * for the well and veil.
 */
#include "game/art/ShopArt.h"

#include "game/art/Canvas.h"
#include "game/art/Palette.h"

namespace art {
namespace {

struct Rounded {
    V2 c, half;
    float r;
    float operator()(V2 p) const { return sdf::RoundBox(p, c, half, r); }
};

// A box centred in a w x h picture, `margin` short of each edge: 300 wide with margin 3 gives a
// half width of 147.
Rounded Inset(int w, int h, float margin, float radius) {
    return {{float(w) / 2, float(h) / 2}, {float(w) / 2 - margin, float(h) / 2 - margin}, radius};
}

}  // namespace

eng::Image ShopCard(int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const float unit = float(widthPx) / 460;
    const float margin = 14 * unit;
    const Rounded body = Inset(widthPx, heightPx, margin, 40 * unit);
    cv.Shadow(body, cv.Bounds(), {0, 8 * unit}, 14 * unit, Color::Black(0.28f));
    cv.Fill(body, cv.Bounds(),
            Paint::Linear({0, 0}, {0, float(heightPx)},
                          {{0, ui::kCream}, {1, ui::kCream.Darker(0.06f)}}));
    cv.Stroke(body, cv.Bounds(), 6 * unit, ui::kInk.WithAlpha(0.85f));
    return std::move(cv).Take();
}

eng::Image ShopWell(int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const float unit = float(widthPx) / 300;
    const Rounded well = Inset(widthPx, heightPx, 3 * unit, kShopWellRadius * unit);
    cv.Fill(well, cv.Bounds(),
            Paint::Linear({0, 0}, {0, float(heightPx)},
                          {{0, Color::Hex(0xCDEBFF)}, {1, Color::Hex(0x9FCFF5)}}));
    // A lighter floor under the holders, so they stand rather than float.
    const V2 floor{float(widthPx) / 2, float(heightPx) * 0.86f};
    cv.Fill([&](V2 p) { return sdf::Ellipse(p, floor, float(widthPx) * 0.42f, 18 * unit); },
            cv.Bounds(), Color::White(0.45f), 10 * unit, Blend::Atop);
    cv.Stroke(well, cv.Bounds(), 4 * unit, ui::kBlueDark.WithAlpha(0.45f));
    return std::move(cv).Take();
}

eng::Image RoundCorners(eng::Image image, float radiusPx) {
    // Read the size before the image is moved into the canvas.
    const int w = image.width, h = image.height;
    Canvas cv(std::move(image));
    const Rounded keep = Inset(w, h, 0, radiusPx);
    // Negating the distance swaps inside and outside, so the erase hits only the corners.
    cv.Fill([&](V2 p) { return -keep(p); }, cv.Bounds(), Color::White(), 1.f, Blend::Erase);
    return std::move(cv).Take();
}

eng::Image ShopVeil(int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const float unit = float(widthPx) / 300;
    // No margin here, so the veil also covers the 3-unit border the well leaves free.
    cv.Fill(Inset(widthPx, heightPx, 0, kShopWellRadius * unit), cv.Bounds(),
            ui::kInk.WithAlpha(0.32f));
    return std::move(cv).Take();
}

}  // namespace art
