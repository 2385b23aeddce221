/*
 * Paints the backdrops from code, choosing one by id. Background wraps the id, seeds a generator
 * from it and passes control to one painter, which lays an opaque gradient, adds its motifs and
 * finishes with a vignette. Painters share one generator with their helpers, so the order and
 * number of draws are part of the picture: one extra draw shifts everything random after it. Sizes
 * are mostly fractions of the canvas, which keeps a thumbnail close to the full-screen version.
 */
#include "game/art/Background.h"

#include <cstdint>

#include "game/art/Bands.h"
#include "game/art/Canvas.h"

namespace art {
namespace {

// Small deterministic generator: std distributions differ between standard libraries, and a
// backdrop must not change when the toolchain does.
class Rng {
public:
    // Multiplying by a large odd constant spreads neighbouring seeds apart. The state must not be
    // zero, because the shifts and XORs in Next would then return zero forever; the seeds used
    // here, 7 to 14, all give a non-zero state.
    explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and stays below 1.
        return float(s_ >> 8) / float(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t s_;
};

int Wrap(int id) {
    // The remainder of a negative number is negative in C++, hence the second step. With eight
    // backdrops, -1 gives -1, then 7, and 9 gives 1.
    return ((id % BackgroundCount()) + BackgroundCount()) % BackgroundCount();
}

Paint Vertical(float h, std::initializer_list<Stop> stops) {
    return Paint::Linear({0, 0}, {0, h}, stops);
}

// Out-of-focus light: soft discs with a slightly brighter rim, like a lens blur.
void Bokeh(Canvas& cv, Rng& rng, int count, float minR, float maxR, Color tint, float alpha) {
    const float w = float(cv.Width()), h = float(cv.Height());
    for (int i = 0; i < count; ++i) {
        // Values in braces are evaluated left to right, so x is drawn before y with every
        // compiler. Function arguments have no such guarantee, and swapping the two would change
        // the picture.
        const V2 c{rng.Range(0, w), rng.Range(0, h)};
        const float r = rng.Range(minR, maxR);
        const float a = alpha * rng.Range(0.4f, 1.f);
        auto disc = [&](V2 p) { return sdf::Circle(p, c, r); };
        const Box area = Box::Around(c, r, r);
        cv.Fill(disc, area, tint.WithAlpha(a), std::max(2.f, r * 0.25f));
        cv.Stroke(disc, area, std::max(1.5f, r * 0.05f), tint.WithAlpha(a * 0.6f));
    }
}

// Darkens the edges a touch so the board in the middle draws the eye.
void Vignette(Canvas& cv, Color edge) {
    const float w = float(cv.Width()), h = float(cv.Height());
    const V2 c{w / 2, h * 0.45f};
    // The inner share appears both in the shape and as the first gradient stop, so the tint starts
    // from zero exactly where the shape begins. Level with the centre, the side edges lie at 0.5 /
    // 0.95 = 0.53, below 0.55, and stay clear; the bottom corners reach about 0.90 and get most of
    // the tint.
    const float rx = w * 0.95f, ry = h * 0.75f, inner = 0.55f;
    // The field is negative only outside the clear middle, so those pixels cost one test.
    cv.Fill([&](V2 p) { return -sdf::Ellipse(p, c, rx * inner, ry * inner); }, cv.Bounds(),
            Paint::Radial(c, rx, ry, {{inner, edge.WithAlpha(0)}, {1.f, edge}}));
}

// Rolling hills along the bottom: large overlapping discs, each band a shade deeper.
void Hills(Canvas& cv, Rng& rng, Color top, Color bottom, int bands) {
    const float w = float(cv.Width()), h = float(cv.Height());
    for (int b = 0; b < bands; ++b) {
        // A single band takes the top colour; the test avoids dividing by zero.
        const float t = bands > 1 ? float(b) / float(bands - 1) : 0.f;
        const Color c = Mix(top, bottom, t);
        const float r = w * rng.Range(0.55f, 0.8f);
        // The crest lies at h * (0.9 + 0.04 * b) - 0.15 * r. On a 1080 x 1920 canvas with r = 648
        // that is about 1631 for the first band and 1784 for the third, so later bands sit lower
        // and leave the earlier ones visible behind them.
        const V2 centre{w * rng.Range(0.1f, 0.9f), h * (0.9f + 0.04f * float(b)) + r * 0.85f};
        cv.Fill([&](V2 p) { return sdf::Circle(p, centre, r); }, Box::Around(centre, r, r), c, 3.f);
    }
}

void MorningSky(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0x7CC8FF)}, {0.55f, Color::Hex(0xB7D9FF)}, {1, Color::Hex(0xD7C6FF)}}));
    // Soft sunlit glow at the top.
    cv.Fill([](V2) { return -1e6f; }, {0, 0, w, h * 0.6f},
            Paint::Radial({w * 0.8f, h * 0.05f}, w * 0.7f, h * 0.35f,
                          {{0, Color::White(0.45f)}, {1, Color::White(0)}}));
    Bokeh(cv, rng, 22, w * 0.03f, w * 0.11f, Color::White(), 0.16f);
    Vignette(cv, Color::Hex(0x4C5FB8, 0.18f));
}

void MintMeadow(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0xC8F7E4)}, {0.6f, Color::Hex(0x8EE0C8)}, {1, Color::Hex(0x5CC4B0)}}));
    // A faint grid of dots, offset every other row: texture without busy-ness.
    const float step = w / 12, dot = step * 0.07f;
    // At a width of 1080 the dots are 90 pixels apart and odd rows shift by 45. The grid takes
    // nothing from the generator, so changing it leaves the hills and lights as they are.
    for (int row = 0; float(row) * step < h + step; ++row) {
        for (int col = -1; float(col) * step < w + step; ++col) {
            const V2 c{(float(col) + 0.5f * float(row % 2)) * step, float(row) * step};
            cv.Fill([&](V2 p) { return sdf::Circle(p, c, dot); }, Box::Around(c, dot, dot),
                    Color::White(0.16f));
        }
    }
    Hills(cv, rng, Color::Hex(0x7FD8B6, 0.9f), Color::Hex(0x3FAE97), 3);
    Bokeh(cv, rng, 10, w * 0.04f, w * 0.09f, Color::White(), 0.12f);
    Vignette(cv, Color::Hex(0x1F6F68, 0.16f));
}

void Sunset(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(h, {{0, Color::Hex(0xB79CFF)},
                          {0.45f, Color::Hex(0xFF9FB8)},
                          {0.8f, Color::Hex(0xFFC79A)},
                          {1, Color::Hex(0xFFDDA8)}}));
    const V2 sun{w * 0.5f, h * 0.9f};  // setting behind the hills, below the board
    cv.Fill([](V2) { return -1e6f; }, Box::Around(sun, w * 0.8f, w * 0.8f),
            Paint::Radial(sun, w * 0.8f, w * 0.8f,
                          {{0, Color::Hex(0xFFF1C4, 0.7f)}, {1, Color::Hex(0xFFF1C4, 0)}}));
    // The box is wider than the disc to leave room for its soft edge: 0.16 + 0.03 is still below
    // 0.2 of the width.
    cv.Fill([&](V2 p) { return sdf::Circle(p, sun, w * 0.16f); },
            Box::Around(sun, w * 0.2f, w * 0.2f), Color::Hex(0xFFF4D6, 0.6f), w * 0.03f);
    // Long soft clouds drifting across the upper sky.
    for (int i = 0; i < 6; ++i) {
        // Centres may lie a tenth of the width outside the canvas, so some clouds are cut by the
        // edge.
        const V2 c{rng.Range(-0.1f, 1.1f) * w, rng.Range(0.08f, 0.55f) * h};
        const float len = w * rng.Range(0.2f, 0.4f), r = w * rng.Range(0.025f, 0.05f);
        cv.Fill(
            [&](V2 p) {
                return sdf::Segment(p, c - V2{len, 0}, c + V2{len, 0}, r);
            },
            Box::Around(c, len + r, r), Color::White(0.18f), r);
    }
    // Both hill colours are translucent, so the sun painted before them still glows through.
    Hills(cv, rng, Color::Hex(0xF4A9BC, 0.55f), Color::Hex(0xC894D3, 0.75f), 3);
    Vignette(cv, Color::Hex(0x5B2E7A, 0.16f));
}

void Starlight(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0x151A45)}, {0.6f, Color::Hex(0x2B2266)}, {1, Color::Hex(0x4A2C7E)}}));
    // Two broad nebula glows, then pin-point stars and a few four-pointed twinkles.
    const V2 n1{w * 0.2f, h * 0.3f}, n2{w * 0.85f, h * 0.7f};
    cv.Fill([](V2) { return -1e6f; }, Box::Around(n1, w * 0.7f, w * 0.7f),
            Paint::Radial(n1, w * 0.7f, w * 0.6f,
                          {{0, Color::Hex(0x5B6CFF, 0.3f)}, {1, Color::Hex(0x5B6CFF, 0)}}));
    cv.Fill([](V2) { return -1e6f; }, Box::Around(n2, w * 0.7f, w * 0.7f),
            Paint::Radial(n2, w * 0.7f, w * 0.6f,
                          {{0, Color::Hex(0xD25BFF, 0.25f)}, {1, Color::Hex(0xD25BFF, 0)}}));
    // Star radii are given in pixels of a 1080-wide screen. On a 216-wide thumbnail the unit is
    // 0.2, so a radius of 3.2 becomes 0.64.
    const float unit = w / 1080;
    for (int i = 0; i < 140; ++i) {
        const V2 c{rng.Range(0, w), rng.Range(0, h)};
        const float r = unit * rng.Range(1.2f, 3.2f);
        cv.Fill([&](V2 p) { return sdf::Circle(p, c, r); }, Box::Around(c, r, r),
                Color::White(rng.Range(0.35f, 0.9f)));
    }
    for (int i = 0; i < 10; ++i) {
        const V2 c{rng.Range(0, w), rng.Range(0, h)};
        const float r = unit * rng.Range(10, 22);
        const std::vector<V2> star = StarPoints(c, r, r * 0.22f, 4);
        // The blue halo goes first so that the white star stays crisp on top of it.
        cv.Fill([&](V2 p) { return sdf::Circle(p, c, r * 0.6f); }, Box::Around(c, r, r),
                Color::Hex(0xBFD0FF, 0.25f), r * 0.8f);
        cv.Fill([&](V2 p) { return sdf::Polygon(p, star); }, Box::Around(c, r, r),
                Color::White(0.85f));
    }
    Vignette(cv, Color::Hex(0x05061A, 0.35f));
}

void CandyStripes(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0xFFD3E6)}, {0.5f, Color::Hex(0xFFE4EE)}, {1, Color::Hex(0xFFC6D9)}}));
    // Wide diagonal stripes, barely lighter than the base.
    const float period = w / 5;
    cv.Fill(
        [&](V2 p) {
            // The position across the stripes, wrapped into one period; fmod keeps the sign of its
            // input, so negative values are lifted by a period. At a width of 1080 the period is
            // 216 and the field is negative from about 60 to 156, which makes the stripe some 95
            // pixels wide, measured along x.
            float u = std::fmod(p.x + p.y * 0.6f, period);
            if (u < 0) u += period;
            return std::abs(u - period / 2) - period * 0.22f;
        },
        cv.Bounds(), Color::White(0.22f), 2.f);
    Bokeh(cv, rng, 16, w * 0.02f, w * 0.07f, Color::Hex(0xFF8FC1), 0.16f);
    Bokeh(cv, rng, 10, w * 0.03f, w * 0.08f, Color::White(), 0.3f);
    Vignette(cv, Color::Hex(0xC2527F, 0.12f));
}

void OceanDeep(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0x3FC6E8)}, {0.5f, Color::Hex(0x1F7FB8)}, {1, Color::Hex(0x17407E)}}));
    // Slanted shafts of sunlight from the surface, fading with depth.
    for (int i = 0; i < 5; ++i) {
        // The shafts start 0.2 of the width apart and move by at most 0.05 either way, so they
        // never change order.
        const float x = w * (0.1f + 0.2f * float(i)) + rng.Range(-0.05f, 0.05f) * w;
        const float half = w * rng.Range(0.03f, 0.07f);
        cv.Fill(
            [&](V2 p) {
                // Each shaft begins above the canvas and ends at 0.75 of the height, while its
                // gradient is already clear at 0.7, so neither rounded end is visible.
                return sdf::Segment(p, {x, -h * 0.05f}, {x - w * 0.25f, h * 0.75f}, half);
            },
            cv.Bounds(), Vertical(h, {{0, Color::White(0.16f)}, {0.7f, Color::White(0)}}),
            half * 1.5f);
    }
    // Bubbles rising: rings with a glint, larger towards the bottom.
    for (int i = 0; i < 36; ++i) {
        const V2 c{rng.Range(0, w), rng.Range(0, h)};
        // Depth scales only the random part. At a width of 1080 a bubble at the top has a radius
        // of about 8.6 pixels, and one at the bottom can reach about 41.
        const float r = w * (0.008f + 0.03f * (c.y / h) * rng.Next());
        const Box area = Box::Around(c, r, r);
        auto disc = [&](V2 p) { return sdf::Circle(p, c, r); };
        cv.Fill(disc, area, Color::White(0.08f));
        cv.Stroke(disc, area, std::max(1.5f, r * 0.12f), Color::White(0.35f));
        // The glint's centre is about 0.49 of the radius from the middle and its own radius is
        // 0.18, so it stays within the bubble and can reuse its box.
        const V2 glint = c + V2{-r * 0.35f, -r * 0.35f};
        cv.Fill([&](V2 p) { return sdf::Circle(p, glint, r * 0.18f); }, area, Color::White(0.5f));
    }
    // Sea grass swaying along the floor.
    for (int i = 0; i < 9; ++i) {
        const float x = rng.Range(0, w), top = h * rng.Range(0.78f, 0.9f);
        const float lean = w * rng.Range(-0.05f, 0.05f);
        cv.Fill(
            [&](V2 p) {
                return sdf::Segment(p, {x, h}, {x + lean, top}, w * 0.012f);
            },
            cv.Bounds(), Color::Hex(0x1E9C8A, 0.55f), 2.f);
    }
    Vignette(cv, Color::Hex(0x071A3A, 0.3f));
}

void Aurora(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0x0E1B3D)}, {0.55f, Color::Hex(0x143A5A)}, {1, Color::Hex(0x1B4D4F)}}));
    // Curtains of light: wide soft waves in green and violet across the upper sky.
    struct Curtain {
        // Height and amplitude are fractions of the canvas height, freq is the number of waves
        // across the width, and phase is in radians.
        float y, amp, freq, phase;
        Color color;
    };
    // The phases are drawn in list order, so reordering the curtains also changes their waves.
    const Curtain curtains[] = {
        {0.22f, 0.05f, 2.2f, rng.Range(0, 6.28f), Color::Hex(0x5CFFB0, 0.2f)},
        {0.32f, 0.06f, 1.6f, rng.Range(0, 6.28f), Color::Hex(0x7AE8FF, 0.13f)},
        {0.14f, 0.04f, 2.8f, rng.Range(0, 6.28f), Color::Hex(0xC08CFF, 0.14f)},
    };
    for (const Curtain& k : curtains)
        cv.Fill(
            [&](V2 p) {
                const float centre =
                    h * k.y + h * k.amp * std::sin(k.freq * p.x / w * 6.2832f + k.phase);
                // The distance is taken straight up or down from the wave's centre line, not at
                // right angles to it. The core is thin, 0.03 of the height to each side, and the
                // much larger softness makes the curtain.
                return std::abs(p.y - centre) - h * 0.03f;
            },
            cv.Bounds(), k.color, h * 0.09f);
    const float unit = w / 1080;
    for (int i = 0; i < 90; ++i) {
        // Stars keep to the upper 0.7 of the canvas, above the ridges painted later.
        const V2 c{rng.Range(0, w), rng.Range(0, h * 0.7f)};
        const float r = unit * rng.Range(1.f, 2.8f);
        cv.Fill([&](V2 p) { return sdf::Circle(p, c, r); }, Box::Around(c, r, r),
                Color::White(rng.Range(0.3f, 0.8f)));
    }
    // Snowy ridges under the lights.
    Hills(cv, rng, Color::Hex(0x2E6470, 0.9f), Color::Hex(0x1A3F49), 3);
    Vignette(cv, Color::Hex(0x040A1C, 0.3f));
}

void LemonSorbet(Canvas& cv, Rng& rng) {
    const float w = float(cv.Width()), h = float(cv.Height());
    cv.Clear(Vertical(
        h, {{0, Color::Hex(0xFFF4B8)}, {0.55f, Color::Hex(0xFFE38A)}, {1, Color::Hex(0xFFC96B)}}));
    // Lemon slices scattered at the edges, pale so they stay behind the board.
    for (int i = 0; i < 9; ++i) {
        const bool left = i % 2 == 0;
        // Even slices go left and odd ones right, five and four in all. Only the chosen side draws
        // a number, so each slice takes the same count from the generator.
        const V2 c{left ? rng.Range(-0.05f, 0.2f) * w : rng.Range(0.8f, 1.05f) * w,
                   rng.Range(0.05f, 0.95f) * h};
        const float r = w * rng.Range(0.06f, 0.11f);
        const Box area = Box::Around(c, r, r);
        cv.Fill([&](V2 p) { return sdf::Circle(p, c, r); }, area, Color::Hex(0xFFF9DA, 0.55f));
        cv.Stroke([&](V2 p) { return sdf::Circle(p, c, r * 0.9f); }, area, r * 0.08f,
                  Color::Hex(0xF5C83A, 0.45f));
        for (int s = 0; s < 8; ++s) {
            // Eight spokes 45 degrees apart, turned by i radians so that the slices do not all
            // look alike without drawing more random numbers.
            const float a = float(s) * kPi / 4 + float(i);
            const V2 tip = c + V2{std::cos(a), std::sin(a)} * (r * 0.75f);
            cv.Fill([&](V2 p) { return sdf::Segment(p, c, tip, r * 0.025f); }, area,
                    Color::Hex(0xF5C83A, 0.35f));
        }
    }
    // Soft fizz in the middle.
    Bokeh(cv, rng, 18, w * 0.015f, w * 0.05f, Color::White(), 0.3f);
    Vignette(cv, Color::Hex(0xC27A1A, 0.14f));
}

}  // namespace

int BackgroundCount() {
    return int(BackgroundKind::Count);
}

const char* BackgroundName(int id) {
    // The names must follow the order of BackgroundKind and there must be one for each kind,
    // because Wrap limits the index by the enum's count and not by this array's length.
    static constexpr const char* kNames[] = {"Morning sky", "Mint meadow",   "Sunset",
                                             "Starlight",   "Candy stripes", "Ocean deep",
                                             "Aurora",      "Lemon sorbet"};
    return kNames[Wrap(id)];
}

eng::Image Background(int id, int widthPx, int heightPx) {
    const int kind = Wrap(id);
    return PaintInBands(widthPx, heightPx, [kind](Canvas& cv) {
        // Seeded inside the callback, so each call starts the same sequence and places every motif
        // identically, however often the painter is run for one picture.
        Rng rng(std::uint32_t(kind + 7));
        switch (BackgroundKind(kind)) {
            case BackgroundKind::MorningSky:
                MorningSky(cv, rng);
                break;
            case BackgroundKind::MintMeadow:
                MintMeadow(cv, rng);
                break;
            case BackgroundKind::Sunset:
                Sunset(cv, rng);
                break;
            case BackgroundKind::Starlight:
                Starlight(cv, rng);
                break;
            case BackgroundKind::CandyStripes:
                CandyStripes(cv, rng);
                break;
            case BackgroundKind::OceanDeep:
                OceanDeep(cv, rng);
                break;
            case BackgroundKind::Aurora:
                Aurora(cv, rng);
                break;
            case BackgroundKind::LemonSorbet:
                LemonSorbet(cv, rng);
                break;
            // Wrap keeps the kind below Count, so this case is never reached; it just completes
            // the switch over the enum.
            case BackgroundKind::Count:
                break;
        }
    });
}

}  // namespace art
