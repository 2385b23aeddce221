/*
 * Paints the ball holder as separate images: the tube itself in one of several looks, its gloss
 * streaks, a gold cap and a glow around its outline. Each painter builds a Geo from the tube's
 * pixel size, wraps its distance fields in lambdas and has a Canvas fill, stroke or shadow them
 * layer by layer, so the order of calls decides what covers what. The size and layout functions
 * use the same proportions, which keeps ball positions in step with the painted glass. Nothing is
 * kept between calls.
 */
#include "game/art/Tube.h"

#include <cmath>
#include <vector>

#include "game/art/Canvas.h"
#include "game/art/Palette.h"

namespace art {
namespace {

// Proportions in ball diameters. The width is the ball plus a little play, the wall and the
// flare of the rim; the height is four balls, headroom under the rim and a foot for stands.
constexpr float kPad = 0.035f, kWall = 0.055f, kLip = 0.06f;
// Comes to 1 + 2 * 0.15 = 1.3 ball diameters. Geo and TubeLayoutFor divide the image width by it
// to get the ball diameter back.
constexpr float kWidth = 1 + 2 * (kPad + kWall + kLip);
// A pitch slightly above 1 leaves a gap of 1% of a diameter between stacked balls.
constexpr float kMouth = 0.02f, kRim = 0.13f, kHeadroom = 0.3f, kPitch = 1.01f, kFoot = 0.14f;
// Four balls take three pitches plus one whole ball. The sum is 4.71 diameters, so a 100 px ball
// needs a tube of 130 x 471 px.
constexpr float kHeight = kMouth + kRim + kHeadroom + 3 * kPitch + 1 + kPad + kWall + kFoot;

// The outline of one holder image, shared by the back and the gloss.
struct Geo {
    // All in pixels, with y growing downwards. `d` is the ball diameter, `top` is where the glass
    // is cut flat and `bottom` is the outer underside of the glass, not of the image.
    float d, cx, outerHalf, innerHalf, top, bottom, rimY, rimH, lip;

    // The scale comes from the width alone; the height only places the bottom. With w = 130, d is
    // 100, outerHalf 59, innerHalf 53.5 and lip 6, so the rim spans exactly the full width (59 + 6
    // = 65).
    Geo(int w, int h) {
        d = float(w) / kWidth;
        cx = float(w) / 2;
        outerHalf = d * (0.5f + kPad + kWall);
        innerHalf = d * (0.5f + kPad);
        rimY = d * kMouth;
        rimH = d * kRim;
        lip = d * kLip;
        // The glass starts halfway down the rim, so the rim painted later hides the flat cut. It
        // needs rimY and rimH, which must be set first.
        top = rimY + rimH * 0.5f;
        bottom = float(h) - d * kFoot;
    }
    // Open-topped U: a box rounded at the bottom, cut flat at the top.
    float U(V2 p, float half, float bot) const {
        // The box starts `half` above the cut, which puts its rounded upper corners wholly in the
        // part that is cut away. The sides therefore reach `top` straight, while the bottom is
        // practically a semicircle.
        const float boxTop = top - half;
        // The larger of two distances is their intersection: inside the box and also below `top`.
        return std::max(
            sdf::RoundBox(p, {cx, (boxTop + bot) / 2}, {half, (bot - boxTop) / 2}, half * 0.999f),
            top - p.y);
    }
    float Outer(V2 p) const { return U(p, outerHalf, bottom); }
    // The floor is raised by one wall thickness, so the glass is as thick at its lowest point as
    // at the sides.
    float Inner(V2 p) const { return U(p, innerHalf, bottom - d * kWall); }
    float Wall(V2 p) const { return sdf::Subtract(Outer(p), Inner(p)); }
    V2 RimCentre() const { return {cx, rimY + rimH / 2}; }
    float Rim(V2 p) const {
        return sdf::RoundBox(p, RimCentre(), {outerHalf + lip, rimH / 2}, rimH / 2);
    }
    // Works out to the whole image: the rim reaches both side edges and the foot space ends at the
    // image height.
    Box Area() const { return {cx - outerHalf - lip, 0, cx + outerHalf + lip, bottom + d * kFoot}; }
    // Stops run from the left outer wall (0) to the right one (1), not across the wider rim.
    Paint Across(std::initializer_list<Stop> stops) const {
        return Paint::Linear({cx - outerHalf, 0}, {cx + outerHalf, 0}, stops);
    }
};

// Filled by position in Tube(), so reordering the fields would silently change the looks.
struct LookColors {
    Color glassEdge, glassMid, wall, outline;
    float outlineAlpha;
};

// Paints from back to front: contact shadow, glass interior, wall, then the two outlines. The
// looks call Rim afterwards because it has to cover the upper end of the glass.
void GlassBody(Canvas& cv, const Geo& g, const LookColors& k) {
    auto outer = [&](V2 p) { return g.Outer(p); };
    auto inner = [&](V2 p) { return g.Inner(p); };
    auto wall = [&](V2 p) { return g.Wall(p); };
    // Contact shadow where the holder stands.
    cv.Fill(
        [&](V2 p) {
            return sdf::Ellipse(p, {g.cx, g.bottom}, g.outerHalf * 0.95f, 0.05f * g.d);
        },
        g.Area(), Color::Black(0.16f), 0.1f * g.d);
    // The stop at 0.72 has 70% of the middle alpha, so the right half is a little clearer than the
    // left. For clear glass that is 0.12 against 0.084.
    cv.Fill(inner, g.Area(),
            g.Across({{0, k.glassEdge},
                      {0.28f, k.glassMid},
                      {0.72f, k.glassMid.WithAlpha(k.glassMid.a * 0.7f)},
                      {1, k.glassEdge}}));
    cv.Fill(wall, g.Area(),
            g.Across({{0, k.wall}, {0.5f, k.wall.WithAlpha(k.wall.a * 0.6f)}, {1, k.wall}}));
    // Line widths scale with the ball but stop at 1 px: at d = 50 the 0.014 factor would give only
    // 0.7 px.
    cv.Stroke(outer, g.Area(), std::max(1.f, 0.014f * g.d), k.outline.WithAlpha(k.outlineAlpha));
    cv.Stroke(inner, g.Area(), std::max(1.f, 0.01f * g.d),
              k.outline.WithAlpha(k.outlineAlpha * 0.6f));
}

// `top` and `bottom` are the ends of the collar's vertical gradient, not positions.
void Rim(Canvas& cv, const Geo& g, Color top, Color bottom, Color outline) {
    auto rim = [&](V2 p) { return g.Rim(p); };
    const V2 c = g.RimCentre();
    cv.Shadow(rim, g.Area(), {0, 0.03f * g.d}, 0.05f * g.d, Color::Black(0.15f));
    cv.Fill(rim, g.Area(),
            Paint::Linear({0, c.y - g.rimH / 2}, {0, c.y + g.rimH / 2}, {{0, top}, {1, bottom}}));
    cv.Stroke(rim, g.Area(), std::max(1.f, 0.016f * g.d), outline);
    // A light line along the upper edge sells the rounded lip.
    cv.Fill(
        [&](V2 p) {
            return sdf::Segment(p, {g.cx - g.outerHalf, c.y - g.rimH * 0.12f},
                                {g.cx + g.outerHalf, c.y - g.rimH * 0.12f}, g.rimH * 0.14f);
        },
        g.Area(), Color::White(0.55f), std::max(1.f, 0.03f * g.d), Blend::Atop);
}

// The block begins 0.04 d above the underside of the glass, so the two overlap without a gap. It
// is painted before GlassBody, which lets the round bottom show in front of the wood.
void WoodFoot(Canvas& cv, const Geo& g) {
    const float h = g.d * kFoot + 0.05f * g.d;
    const V2 c{g.cx, g.bottom - 0.04f * g.d + h / 2};
    auto foot = [&](V2 p) { return sdf::RoundBox(p, c, {g.outerHalf + g.lip, h / 2}, h * 0.35f); };
    cv.Fill(foot, g.Area(),
            Paint::Linear({0, c.y - h / 2}, {0, c.y + h / 2},
                          {{0, Color::Hex(0xD89A5E)}, {1, Color::Hex(0x8F5A2E)}}));
    cv.Stroke(foot, g.Area(), std::max(1.f, 0.016f * g.d), Color::Hex(0x5A3418, 0.8f));
}

void WoodGrain(Canvas& cv, const Geo& g) {
    // Fine curved streaks across the collar; deterministic so every holder matches.
    const V2 c = g.RimCentre();
    // The streaks sit at -0.25, -0.03 and +0.19 rim heights from the collar's middle, and each
    // starts and ends further right than the one above. They are blended onto the collar, so Rim
    // has to run first.
    for (int i = 0; i < 3; ++i) {
        const float y = c.y - g.rimH * 0.25f + float(i) * g.rimH * 0.22f;
        const float x0 = g.cx - g.outerHalf * (0.9f - 0.2f * float(i));
        const float x1 = g.cx + g.outerHalf * (0.5f + 0.25f * float(i));
        cv.Fill(
            [&](V2 p) {
                return sdf::Segment(p, {x0, y}, {x1, y + 0.01f * g.d}, 0.006f * g.d);
            },
            g.Area(), Color::Hex(0x5A3418, 0.35f), 1.f, Blend::Atop);
    }
}

// A metal band around the foot of the holder, like the collar of a lab stand.
void MetalFoot(Canvas& cv, const Geo& g, Color light, Color dark) {
    // The band is 0.18 d high and starts 0.05 d above the underside of the glass, ending 0.01 d
    // short of the image's bottom edge. The shine runs sideways, unlike the wood's top-to-bottom
    // shading, to suggest a round metal surface.
    const float h = g.d * kFoot + 0.04f * g.d;
    const V2 c{g.cx, g.bottom - 0.05f * g.d + h / 2};
    auto foot = [&](V2 p) {
        return sdf::RoundBox(p, c, {g.outerHalf + g.lip * 0.6f, h / 2}, h * 0.45f);
    };
    cv.Fill(foot, g.Area(),
            Paint::Linear({c.x - g.outerHalf, 0}, {c.x + g.outerHalf, 0},
                          {{0, dark}, {0.35f, light}, {0.6f, light.Lighter(0.4f)}, {1, dark}}));
    cv.Stroke(foot, g.Area(), std::max(1.f, 0.014f * g.d), dark.Darker(0.4f).WithAlpha(0.8f));
}

// Frost creeping up from the bottom of the glass and a cap of snow on the rim.
void Frost(Canvas& cv, const Geo& g) {
    auto inner = [&](V2 p) { return g.Inner(p); };
    // The white tint starts 1.2 diameters above the underside and grows to 0.28 alpha there.
    cv.Fill(inner, g.Area(),
            Paint::Linear({0, g.bottom - 1.2f * g.d}, {0, g.bottom},
                          {{0, Color::White(0)}, {1, Color::White(0.28f)}}),
            1.f, Blend::Atop);
    const V2 c = g.RimCentre();
    for (int i = 0; i < 4; ++i) {
        const float x = g.cx - g.outerHalf * 0.7f + float(i) * g.outerHalf * 0.47f;
        // (i * 7) % 3 gives 0, 1, 2, 0, so the icicles are 0.6, 0.95, 1.3 and 0.6 rim heights
        // long: uneven, yet the same in every image. They hang from the rim's centre line, and Rim
        // must be painted after them to hide their upper ends.
        const float len = g.rimH * (0.6f + 0.35f * float((i * 7) % 3));
        cv.Fill(
            [&](V2 p) {
                return sdf::Segment(p, {x, c.y}, {x, c.y + len}, 0.045f * g.d);
            },
            g.Area(), Color::White(0.95f));
    }
}

// Tiny stars in smoked glass.
void Sparkles(Canvas& cv, const Geo& g, Color tint) {
    // x is a fraction of the inner half width from the centre line; y is in ball diameters below
    // the top of the glass.
    const V2 spots[] = {{-0.5f, 0.8f}, {0.45f, 1.7f}, {-0.3f, 2.6f}, {0.35f, 3.4f}, {0.55f, 0.5f}};
    for (V2 s : spots) {
        const V2 c{g.cx + s.x * g.innerHalf, g.top + s.y * g.d};
        const float r = 0.07f * g.d;
        const std::vector<V2> star = StarPoints(c, r, r * 0.3f, 4);
        // Limiting the fill to the star's own square avoids evaluating the polygon over the whole
        // tube.
        cv.Fill([&](V2 p) { return sdf::Polygon(p, star); }, Box::Around(c, r, r), tint);
    }
}

// Any look number names a look: they wrap around, negative ones too.
int WrapLook(int look) {
    // The remainder of a negative number is negative in C++, so the count is added before a second
    // remainder. With eight looks, -1 becomes (-1 + 8) % 8 = 7 and 8 becomes 0.
    return ((look % TubeLookCount()) + TubeLookCount()) % TubeLookCount();
}

}  // namespace

TubeSize TubeSizeForBall(int ballDiameterPx) {
    return {int(std::lround(float(ballDiameterPx) * kWidth)),
            int(std::lround(float(ballDiameterPx) * kHeight))};
}

// Inverse of TubeSizeForBall, and it must use the same constants as Geo or balls would drift from
// the glass. For 130 x 471 px, d is 100, the lowest ball's centre is at y = 398, the fourth's is
// at 398 - 303 = 95, and the rim ends at 15, leaving 30 px of headroom above that ball.
TubeLayout TubeLayoutFor(int widthPx, int heightPx) {
    const float d = float(widthPx) / kWidth;
    TubeLayout l;
    l.ballDiameter = d;
    l.centerX = float(widthPx) / 2;
    // Measured up from the image bottom: foot, wall, play, then half a ball. Any extra height
    // therefore ends up above the stack.
    l.bottomSlotY = float(heightPx) - d * (kFoot + kWall + kPad + 0.5f);
    l.slotPitch = d * kPitch;
    l.mouthY = d * kMouth;
    l.openingY = d * (kMouth + kRim);
    return l;
}

// Relies on Count being the last enumerator and the values running from 0 without gaps.
int TubeLookCount() {
    return int(TubeLook::Count);
}

const char* TubeLookName(int look) {
    // Indexed by the look's enumerator value, so a new look needs its name at the matching
    // position; a missing one would make the lookup read past the array.
    static constexpr const char* kNames[] = {"Clear glass", "Frosted glass", "Wooden rack",
                                             "Neon",        "Golden",        "Rose glass",
                                             "Ice crystal", "Midnight"};
    return kNames[WrapLook(look)];
}

eng::Image Tube(int look, int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const Geo g(widthPx, heightPx);
    // Wrapping first means any integer selects a real look, and Count itself is never reached.
    switch (TubeLook(WrapLook(look))) {
        case TubeLook::ClearGlass:
            GlassBody(
                cv, g,
                {Color::White(0.34f), Color::White(0.12f), Color::White(0.78f), ui::kInk, 0.3f});
            Rim(cv, g, Color::White(0.98f), Color::Hex(0xD6E6FA, 0.95f), ui::kInk.WithAlpha(0.35f));
            break;
        case TubeLook::FrostedGlass: {
            const Color tint = Color::Hex(0x7ED9EC);
            GlassBody(cv, g,
                      {tint.Lighter(0.4f).WithAlpha(0.6f), tint.Lighter(0.6f).WithAlpha(0.38f),
                       tint.Lighter(0.55f).WithAlpha(0.92f), Color::Hex(0x1D6C86), 0.4f});
            Rim(cv, g, tint.Lighter(0.5f), tint.Darker(0.1f), Color::Hex(0x1D6C86, 0.6f));
            break;
        }
        case TubeLook::WoodenRack: {
            // Foot first, glass over it, then the collar and finally the grain, which needs the
            // collar beneath it.
            WoodFoot(cv, g);
            GlassBody(cv, g,
                      {Color::Hex(0xFFF3DC, 0.38f), Color::Hex(0xFFF3DC, 0.14f),
                       Color::Hex(0xFFF6E6, 0.8f), Color::Hex(0x5A3418), 0.35f});
            Rim(cv, g, Color::Hex(0xE0A566), Color::Hex(0x9A6232), Color::Hex(0x5A3418, 0.85f));
            WoodGrain(cv, g);
            break;
        }
        case TubeLook::Neon: {
            const Color cyan = Color::Hex(0x3FF3FF), pink = Color::Hex(0xFF4FD8);
            auto wall = [&](V2 p) { return g.Wall(p); };
            cv.Fill([&](V2 p) { return g.Inner(p); }, g.Area(), Color::Hex(0x150F35, 0.45f));
            // With no offset the shadow spreads evenly to all sides and reads as a glow. It goes
            // down before the wall so that the tube stays crisp on top.
            cv.Shadow(wall, g.Area(), {0, 0}, 0.22f * g.d, pink.WithAlpha(0.55f), 0.02f * g.d);
            cv.Fill(wall, g.Area(),
                    Paint::Linear({0, g.top}, {0, g.bottom}, {{0, cyan}, {1, pink}}));
            // Adding half the wall thickness to the distance moves the zero line inwards, so this
            // thin white line runs along the middle of the wall like a lit filament.
            cv.Stroke([&](V2 p) { return g.Outer(p) + 0.5f * kWall * g.d; }, g.Area(),
                      std::max(1.f, 0.015f * g.d), Color::White(0.7f));
            auto rim = [&](V2 p) { return g.Rim(p); };
            cv.Shadow(rim, g.Area(), {0, 0}, 0.2f * g.d, cyan.WithAlpha(0.6f));
            cv.Fill(rim, g.Area(),
                    Paint::Linear({g.cx - g.outerHalf, 0}, {g.cx + g.outerHalf, 0},
                                  {{0, cyan}, {1, cyan.Lighter(0.5f)}}));
            cv.Stroke(rim, g.Area(), std::max(1.f, 0.014f * g.d), Color::White(0.8f));
            break;
        }
        case TubeLook::Golden: {
            const Color gold = ui::kGold, deep = ui::kGoldDark;
            MetalFoot(cv, g, gold, deep);
            GlassBody(cv, g,
                      {Color::Hex(0xFFF1C2, 0.36f), Color::Hex(0xFFF1C2, 0.12f),
                       Color::Hex(0xFFF5D6, 0.8f), deep.Darker(0.4f), 0.35f});
            Rim(cv, g, gold.Lighter(0.35f), deep, deep.Darker(0.45f).WithAlpha(0.85f));
            break;
        }
        case TubeLook::RoseGlass: {
            const Color rose = Color::Hex(0xFF8FB8);
            GlassBody(cv, g,
                      {rose.WithAlpha(0.5f), rose.Lighter(0.5f).WithAlpha(0.22f),
                       rose.Lighter(0.3f).WithAlpha(0.9f), Color::Hex(0xA3285E), 0.45f});
            Rim(cv, g, rose.Lighter(0.55f), rose.Darker(0.1f), Color::Hex(0xA3285E, 0.7f));
            break;
        }
        case TubeLook::IceCrystal: {
            const Color ice = Color::Hex(0xBFEFFF);
            GlassBody(cv, g,
                      {ice.WithAlpha(0.55f), ice.Lighter(0.5f).WithAlpha(0.2f),
                       ice.Lighter(0.4f).WithAlpha(0.92f), Color::Hex(0x3A87B5), 0.45f});
            // Between glass and rim on purpose: the frost tints the painted glass, and the rim
            // then covers the roots of the icicles.
            Frost(cv, g);
            Rim(cv, g, Color::White(), ice, Color::Hex(0x3A87B5, 0.7f));
            break;
        }
        case TubeLook::Midnight: {
            const Color night = Color::Hex(0x2A2660), silver = Color::Hex(0xE4E9F5);
            GlassBody(cv, g,
                      {night.WithAlpha(0.62f), night.Lighter(0.2f).WithAlpha(0.4f),
                       night.Lighter(0.35f).WithAlpha(0.95f), Color::Hex(0x0E0B2E), 0.6f});
            Sparkles(cv, g, Color::Hex(0xFFF3C4, 0.85f));
            // Painted after the glass here, so the metal covers the rounded base; the golden look
            // does it the other way round.
            MetalFoot(cv, g, silver, Color::Hex(0x8A93AD));
            Rim(cv, g, silver, Color::Hex(0x9AA3BD), Color::Hex(0x0E0B2E, 0.7f));
            break;
        }
        case TubeLook::Count:
            break;
    }
    return std::move(cv).Take();
}

// Uses the same Geo as Tube, so the two images line up when made at the same size and drawn at the
// same place.
eng::Image TubeGloss(int look, int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const Geo g(widthPx, heightPx);
    const int k = WrapLook(look);
    // Frosted glass scatters light: wider, dimmer streaks. Neon glass is dark: thin ones.
    const float soft = k == int(TubeLook::FrostedGlass) ? 0.09f : 0.04f;
    // Frosted glass changes only the softness and neon only the alpha. The left streak, right
    // streak and bottom curve get 0.5, 0.3 and 0.4, or 0.3, 0.18 and 0.24 for neon.
    const float alpha = k == int(TubeLook::Neon) ? 0.3f : 0.5f;
    const float x = g.cx - g.innerHalf * 0.66f;
    // Starts below the rim's lower edge and stops before the sides bend into the round bottom.
    const float y0 = g.top + g.rimH * 1.2f, y1 = g.bottom - g.innerHalf * 0.9f;
    cv.Fill(
        [&](V2 p) {
            return sdf::Segment(p, {x, y0}, {x, y1}, 0.045f * g.d);
        },
        g.Area(), Color::White(alpha), std::max(1.f, soft * g.d));
    const float xr = g.cx + g.innerHalf * 0.72f;
    cv.Fill(
        [&](V2 p) {
            return sdf::Segment(p, {xr, y0 + 0.3f * g.d}, {xr, y0 + 1.4f * g.d}, 0.018f * g.d);
        },
        g.Area(), Color::White(alpha * 0.6f), std::max(1.f, soft * g.d));
    // The bright curve where the round bottom catches the light.
    cv.Fill(
        [&](V2 p) {
            // With y pointing down, angles from 0.62 pi to 0.85 pi lie at the lower left, the same
            // side as the main streak. The centre is that of the outer bottom curve, so the
            // highlight follows the glass.
            return sdf::Arc(p, {g.cx, g.bottom - g.outerHalf}, g.innerHalf * 0.8f, kPi * 0.62f,
                            kPi * 0.85f, 0.025f * g.d);
        },
        g.Area(), Color::White(alpha * 0.8f), std::max(1.f, soft * 0.7f * g.d));
    return std::move(cv).Take();
}

eng::Image TubeCap(int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const Geo g(widthPx, heightPx);
    // As wide as the rim and reaching down into the mouth, clear of the top ball, so the
    // tube reads closed; a star on its face says why.
    const float half = g.outerHalf + g.lip - 0.5f;
    // Half a pixel is kept free at the top, as at the sides, leaving room for the smoothed edge.
    const float capTop = 0.5f;
    // At d = 100 the cap ends at 2 + 2.5 * 13 = 34.5 px, while the top ball of a full tube begins
    // at 45. Raising the factor eats into that gap.
    const float capBottom = g.rimY + g.rimH * 2.5f;
    const V2 c{g.cx, (capTop + capBottom) / 2};
    const V2 size{half, (capBottom - capTop) / 2};
    auto cap = [&](V2 p) { return sdf::RoundBox(p, c, size, size.y * 0.55f); };
    cv.Shadow(cap, g.Area(), {0, 0.03f * g.d}, 0.05f * g.d, Color::Black(0.25f));
    cv.Fill(cap, g.Area(),
            Paint::Linear({0, capTop}, {0, capBottom},
                          {{0, ui::kGold.Lighter(0.45f)}, {0.55f, ui::kGold}, {1, ui::kGoldDark}}));
    cv.Stroke(cap, g.Area(), std::max(1.f, 0.02f * g.d), ui::kGoldDark.Darker(0.35f));
    // The light along its upper edge, as on the rims.
    cv.Fill(
        [&](V2 p) {
            return sdf::Segment(p, {c.x - half * 0.7f, capTop + size.y * 0.35f},
                                {c.x + half * 0.7f, capTop + size.y * 0.35f}, size.y * 0.1f);
        },
        g.Area(), Color::White(0.6f), std::max(1.f, 0.03f * g.d), Blend::Atop);
    const std::vector<V2> star = StarPoints(c, size.y * 0.78f, size.y * 0.34f, 5);
    cv.Fill([&](V2 p) { return sdf::Polygon(p, star); }, g.Area(), Color::White(0.95f));
    cv.Stroke([&](V2 p) { return sdf::Polygon(p, star); }, g.Area(), std::max(1.f, 0.012f * g.d),
              ui::kGoldDark.Darker(0.2f));
    return std::move(cv).Take();
}

// The image is larger than the tube by `marginPx` on each side, so it has to be drawn that far up
// and to the left of the tube to line up.
eng::Image TubeGlow(int widthPx, int heightPx, int marginPx) {
    Canvas cv(widthPx + 2 * marginPx, heightPx + 2 * marginPx);
    // Built from the tube's size, not the canvas size; otherwise the margin would scale the
    // outline up.
    const Geo g(widthPx, heightPx);
    const V2 shift{float(marginPx), float(marginPx)};
    // Canvas points are moved back by the margin into the tube's own coordinates.
    auto outer = [&](V2 p) { return g.Outer({p.x - shift.x, p.y - shift.y}); };
    // Area() is in tube coordinates and would leave out part of the margin, so the fill gets the
    // whole canvas.
    const Box all{0, 0, float(widthPx + 2 * marginPx), float(heightPx + 2 * marginPx)};
    // A soft band on the outline: bright at the glass, fading outwards into the board and
    // inwards before it reaches the balls' middle.
    cv.Fill([&](V2 p) { return std::abs(outer(p)) - 0.05f * g.d; }, all,
            ui::kGold.Lighter(0.25f).WithAlpha(0.95f), float(marginPx) * 0.75f);
    return std::move(cv).Take();
}

}  // namespace art
