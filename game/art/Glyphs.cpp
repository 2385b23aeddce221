/*
 * Draws the interface glyphs from signed distance shapes laid out on a 100 x 100 design grid.
 * Glyph makes a square canvas, derives the Grid from its size, lets one painter fill it and moves
 * the image out. Painters work back to front, because later fills cover earlier ones. They join
 * parts with min, which leaves no seam where pieces overlap, and cut holes with max of a negated
 * distance. The box passed beside a shape limits which pixels are visited, so it has to be kept in
 * step when the shape's numbers change.
 */
#include "game/art/Glyphs.h"

#include "game/art/Icons.h"
#include "game/art/Shapes.h"
#include "game/art/Sticker.h"

namespace art {
namespace {

// Scales design units to pixels with no offset, so g(x, y) serves for half sizes as well as for
// points. At 64 pixels u is 0.64 and g(50, 50) gives (32, 32).
struct Grid {
    float u;
    V2 operator()(float x, float y) const { return {x * u, y * u}; }
    Box Rect(float x0, float y0, float x1, float y1) const {
        return {x0 * u, y0 * u, x1 * u, y1 * u};
    }
};

// White marks for buttons: a soft dark shadow below is all they need to read on any colour.
template <class Sdf>
void WhiteMark(Canvas& cv, const Sdf& shape, Box area, float s) {
    // At 100 pixels the shadow drops 3 pixels with a 4 pixel blur. Shadow keeps the blur at 1
    // pixel or more, which takes effect below 25 pixels.
    cv.Shadow(shape, area, {0, 0.03f * s}, 0.04f * s, ui::kInk.WithAlpha(0.35f));
    // The gradient spans the box rather than the shape, so changing the box also shifts the
    // shading.
    cv.Fill(shape, area,
            Paint::Linear({0, area.y0}, {0, area.y1},
                          {{0, Color::White()}, {1, Color::Hex(0xE6ECF7)}}));
}

void Coin(Canvas& cv, Grid g, float s) {
    const V2 c = g(50, 49);
    const float r = 40 * g.u;
    auto coin = [&](V2 p) { return sdf::Circle(p, c, r); };
    const Box area = Box::Around(c, r, r);
    Sticker(cv, coin, area,
            Paint::Radial(c - V2{r * 0.3f, r * 0.35f}, r * 1.4f, r * 1.4f,
                          {{0, ui::kGold.Lighter(0.45f)}, {0.55f, ui::kGold}, {1, ui::kGoldDark}}),
            s, {ui::kGoldDark.Darker(0.5f), 0.05f, 0.25f, 0.3f});
    // The ring covers 0.71r to 0.79r. The star stays inside it, reaching at most about 0.59r even
    // with its lowered copy.
    cv.Stroke([&](V2 p) { return sdf::Circle(p, c, r * 0.75f); }, area, r * 0.08f,
              ui::kGoldDark.WithAlpha(0.7f));
    const std::vector<V2> star = StarPoints(c + V2{0, r * 0.03f}, r * 0.48f, r * 0.21f, 5);
    // The dark copy sits 0.06r lower and is painted first, so only its lower edges show beneath
    // the light star. Subtracting 0.02r from the distance grows the star and rounds its points.
    cv.Fill(
        [&](V2 p) {
            return sdf::Polygon(p - V2{0, r * 0.06f}, star) - r * 0.02f;
        },
        area, ui::kGoldDark.WithAlpha(0.8f));
    cv.Fill([&](V2 p) { return sdf::Polygon(p, star) - r * 0.02f; }, area,
            ui::kGold.Lighter(0.55f));
}

void Lock(Canvas& cv, Grid g, float s) {
    const Box area = g.Rect(14, 8, 86, 92);
    auto shape = [&](V2 p) {
        const float arm = std::min(sdf::Segment(p, g(30, 42), g(30, 52), 6 * g.u),
                                   sdf::Segment(p, g(70, 42), g(70, 52), 6 * g.u));
        // With y pointing down, pi to 2 pi is the upper half circle. It ends at (30, 42) and (70,
        // 42), where the two straight arms begin.
        return std::min({sdf::Arc(p, g(50, 42), 20 * g.u, kPi, 2 * kPi, 6 * g.u), arm});
    };
    Sticker(cv, shape, area, Down(area, Color::Hex(0xE9EEF6), Color::Hex(0x98A3B8)), s,
            {ui::kInk, 0.05f, 0.25f, 0});
    // Covers y 46 to 90 and is painted after the shackle, so it hides the arm ends, which reach y
    // 58.
    auto body = [&](V2 p) { return sdf::RoundBox(p, g(50, 68), g(30, 22), 7 * g.u); };
    Sticker(cv, body, g.Rect(20, 46, 80, 90),
            Down(g.Rect(0, 46, 0, 90), ui::kGold.Lighter(0.2f), ui::kGoldDark), s);
    auto hole = [&](V2 p) {
        return std::min(sdf::Circle(p, g(50, 64), 6 * g.u),
                        sdf::Segment(p, g(50, 64), g(50, 77), 3 * g.u));
    };
    cv.Fill(hole, g.Rect(40, 55, 60, 82), ui::kGoldDark.Darker(0.55f));
}

// One distance function serves both layers: taking 5 units off it widens the strokes from a half
// width of 8 to 13 for the halo, and its box grows by the same 5.
void Check(Canvas& cv, Grid g, float s) {
    auto tick = [&](V2 p) {
        return std::min(sdf::Segment(p, g(22, 52), g(42, 72), 8 * g.u),
                        sdf::Segment(p, g(42, 72), g(80, 28), 8 * g.u));
    };
    const Box area = g.Rect(12, 18, 90, 82);
    // White halo first, so the tick reads on a green tile as well as on a grey one.
    Sticker(cv, [&](V2 p) { return tick(p) - 5 * g.u; }, area.Grown(5 * g.u), Color::White(), s,
            {ui::kInk, 0.04f, 0.3f, 0});
    cv.Fill(tick, area, Down(area, ui::kGreen.Lighter(0.2f), ui::kGreenDark));
}

void Star(Canvas& cv, Grid g, float s, bool earned) {
    // The centre lies below 50 because a five-pointed star reaches further up than down: 38 units
    // against about 31. Both states share this shape and box, so a slot keeps its outline when the
    // star is earned.
    const RoundPolygon star(StarPoints(g(50, 52), 38 * g.u, 17 * g.u, 5), 3 * g.u);
    const Box area = g.Rect(4, 6, 96, 92);
    if (earned) {
        Sticker(
            cv, star, area,
            Paint::Radial(g(42, 38), 60 * g.u, 60 * g.u,
                          {{0, ui::kGold.Lighter(0.5f)}, {0.5f, ui::kGold}, {1, ui::kGoldDark}}),
            s, {ui::kGoldDark.Darker(0.5f), 0.045f, 0.25f, 0.35f});
    } else {
        Sticker(cv, star, area, Down(area, Color::Hex(0x8C86A8), Color::Hex(0x6A6488)), s,
                {ui::kInk.WithAlpha(0.8f), 0.045f, 0.15f, 0.1f});
    }
}

void Close(Canvas& cv, Grid g, float s) {
    const V2 c = g(50, 48);
    Sticker(
        cv, [&](V2 p) { return sdf::Circle(p, c, 40 * g.u); }, g.Rect(10, 8, 90, 88),
        Down(g.Rect(0, 8, 0, 88), ui::kRed.Lighter(0.25f), ui::kRedDark), s);
    // The arms cross at (50, 48), the centre of the disc, so the two have to be moved together.
    auto cross = [&](V2 p) {
        return std::min(sdf::Segment(p, g(35, 33), g(65, 63), 6.5f * g.u),
                        sdf::Segment(p, g(35, 63), g(65, 33), 6.5f * g.u));
    };
    WhiteMark(cv, cross, g.Rect(25, 23, 75, 73), s);
}

void Speaker(Canvas& cv, Grid g, float s, bool on) {
    const RoundPolygon cone({g(14, 40), g(28, 40), g(48, 22), g(48, 78), g(28, 60), g(14, 60)},
                            3 * g.u);
    WhiteMark(cv, cone, g.Rect(8, 16, 54, 84), s);
    if (on) {
        for (float r : {14.f, 27.f})
            WhiteMark(
                cv, [&](V2 p) { return sdf::Arc(p, g(50, 50), r * g.u, -0.85f, 0.85f, 4 * g.u); },
                g.Rect(50, 20, 85, 80), s);
    } else {
        auto cross = [&](V2 p) {
            return std::min(sdf::Segment(p, g(60, 38), g(84, 62), 4.5f * g.u),
                            sdf::Segment(p, g(60, 62), g(84, 38), 4.5f * g.u));
        };
        WhiteMark(cv, cross, g.Rect(54, 32, 90, 68), s);
    }
}

void Vibration(Canvas& cv, Grid g, float s) {
    auto phone = [&](V2 p) {
        const float body = sdf::RoundBox(p, g(50, 50), g(15, 27), 6 * g.u);
        // Cuts the screen out of the body, leaving it transparent so the button shows through. The
        // screen sits 2 units above the middle, which makes the rim 7 units at the top and 11 at
        // the bottom.
        return std::max(body, -sdf::RoundBox(p, g(50, 48), g(9, 18), 2 * g.u));
    };
    WhiteMark(cv, phone, g.Rect(34, 22, 66, 78), s);
    for (float side : {-1.f, 1.f}) {
        auto wave = [&](V2 p) {
            // Mirrors the zigzag about x = 50: it starts at 23 or 77 and its outer bends lie at 17
            // or 83.
            const float x = 50 + side * 27;
            return std::min({sdf::Segment(p, g(x, 30), g(x + side * 6, 40), 3.2f * g.u),
                             sdf::Segment(p, g(x + side * 6, 40), g(x, 50), 3.2f * g.u),
                             sdf::Segment(p, g(x, 50), g(x + side * 6, 60), 3.2f * g.u),
                             sdf::Segment(p, g(x + side * 6, 60), g(x, 70), 3.2f * g.u)});
        };
        WhiteMark(cv, wave, g.Rect(side < 0 ? 10 : 72, 25, side < 0 ? 28 : 90, 75), s);
    }
}

void Sparkle(Canvas& cv, Grid g) {
    const std::vector<V2> star = StarPoints(g(50, 50), 46 * g.u, 10 * g.u, 4);
    // A ramp of 28 units on a circle of radius 14 makes a glow: coverage is full only at the
    // centre, half at radius 14 and gone at 28. The 0.55 alpha scales all of it.
    cv.Fill([&](V2 p) { return sdf::Circle(p, g(50, 50), 14 * g.u); }, g.Rect(0, 0, 100, 100),
            Color::White(0.55f), 28 * g.u);
    cv.Fill([&](V2 p) { return sdf::Polygon(p, star); }, g.Rect(0, 0, 100, 100), Color::White());
}

void Confetti(Canvas& cv, Grid g) {
    // A slightly curled paper strip: a tilted rounded rectangle with a fold shade across it.
    auto strip = [&](V2 p) {
        // Turning the sample point clockwise by 0.5 radians makes the strip appear turned the
        // other way, by about 29 degrees. The point is already relative to the middle, hence the
        // box centre of {0, 0}.
        return sdf::RoundBox(Rotate(p - g(50, 50), 0.5f), {0, 0}, g(34, 16), 4 * g.u);
    };
    cv.Fill(strip, g.Rect(0, 0, 100, 100), Color::White());
    // Atop keeps the alpha of the first fill, so the shade darkens the paper without thickening
    // its soft edge. At the middle, white drops to 0.84, or 214 of 255.
    cv.Fill(strip, g.Rect(0, 0, 100, 100),
            Paint::Linear(
                g(20, 20), g(80, 80),
                {{0, Color::Black(0)}, {0.5f, Color::Black(0.16f)}, {1, Color::Black(0.02f)}}),
            1.f, Blend::Atop);
}

}  // namespace

eng::Image Glyph(GlyphKind kind, int sizePx) {
    // The heart is drawn by Icon, so its case in the switch below is there only for completeness.
    if (kind == GlyphKind::Heart) return Icon(IconKind::Heart, sizePx);
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx);
    const Grid g{s / 100};
    switch (kind) {
        case GlyphKind::Coin:
            Coin(cv, g, s);
            break;
        case GlyphKind::Lock:
            Lock(cv, g, s);
            break;
        case GlyphKind::Check:
            Check(cv, g, s);
            break;
        case GlyphKind::Star:
            Star(cv, g, s, true);
            break;
        case GlyphKind::StarEmpty:
            Star(cv, g, s, false);
            break;
        case GlyphKind::Close:
            Close(cv, g, s);
            break;
        case GlyphKind::Pause:
            WhiteMark(
                cv,
                [&](V2 p) {
                    // The bars span x 29 to 45 and 55 to 71, leaving a gap of 10 units centred on
                    // 50.
                    return std::min(sdf::RoundBox(p, g(37, 50), g(8, 26), 4 * g.u),
                                    sdf::RoundBox(p, g(63, 50), g(8, 26), 4 * g.u));
                },
                g.Rect(25, 20, 75, 80), s);
            break;
        case GlyphKind::Settings:
            WhiteMark(
                cv, [&](V2 p) { return Gear(p, g(50, 50), 40 * g.u, 8, 13 * g.u); },
                g.Rect(8, 8, 92, 92), s);
            break;
        case GlyphKind::SoundOn:
            Speaker(cv, g, s, true);
            break;
        case GlyphKind::SoundOff:
            Speaker(cv, g, s, false);
            break;
        case GlyphKind::Vibration:
            Vibration(cv, g, s);
            break;
        case GlyphKind::Play:
            // The corners average to (48, 50), so the triangle's weight sits near the middle
            // although its extent leans right.
            WhiteMark(cv, RoundPolygon({g(32, 20), g(80, 50), g(32, 80)}, 6 * g.u),
                      g.Rect(20, 10, 90, 90), s);
            break;
        case GlyphKind::Sparkle:
            Sparkle(cv, g);
            break;
        case GlyphKind::Confetti:
            Confetti(cv, g);
            break;
        case GlyphKind::Music:
            // Each stem stands 9 units right of its head's centre, within the head's radius of 11,
            // so the two merge.
            WhiteMark(
                cv,
                [&](V2 p) {
                    // Two note heads on stems joined by a beam.
                    return std::min({sdf::Circle(p, g(30, 72), 11 * g.u),
                                     sdf::Circle(p, g(68, 64), 11 * g.u),
                                     sdf::Segment(p, g(39, 70), g(39, 24), 4 * g.u),
                                     sdf::Segment(p, g(77, 62), g(77, 16), 4 * g.u),
                                     sdf::Segment(p, g(39, 26), g(77, 18), 7 * g.u)});
                },
                g.Rect(15, 8, 85, 88), s);
            break;
        case GlyphKind::Bag:
            WhiteMark(
                cv,
                [&](V2 p) {
                    // The body with a notch where the handle meets it reads as a bag.
                    const float body = sdf::RoundBox(p, g(50, 63), g(31, 25), 7 * g.u);
                    // The handle ends at (35, 38) and (65, 38), on the top edge of the body, so
                    // its round ends sink into it.
                    const float handle = sdf::Arc(p, g(50, 38), 15 * g.u, kPi, 2 * kPi, 5 * g.u);
                    // The circle is centred on that edge, so it takes a half-round bite 5 units
                    // deep. It is subtracted from the body alone, before the handle is joined.
                    return std::min(sdf::Subtract(body, sdf::Circle(p, g(50, 38), 5 * g.u)),
                                    handle);
                },
                g.Rect(15, 18, 85, 92), s);
            break;
        case GlyphKind::Heart:
        // Count is not a picture; it yields the canvas with nothing drawn on it.
        case GlyphKind::Count:
            break;
    }
    return std::move(cv).Take();
}

}  // namespace art
