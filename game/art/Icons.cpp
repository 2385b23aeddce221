/*
 * Draws the shop and booster icons by layering signed distance shapes on a square canvas. Icon
 * derives a Grid from the pixel size and hands it, the canvas and the full size to one drawing
 * function per kind. Those functions paint their main shapes with Sticker, for shadow, outline,
 * body and gloss, and add details with plain fills. Later calls cover earlier ones, so the order
 * of calls is the depth order.
 */
#include "game/art/Icons.h"

#include "game/art/Ball.h"
#include "game/art/Shapes.h"
#include "game/art/Sticker.h"

namespace art {
namespace {

// Icons are designed on a 100 x 100 grid; `u` turns grid units into pixels.
struct Grid {
    float u;
    // Scales points only; radii and line widths are plain floats, so callers multiply those by `u`
    // themselves. At 200 px `u` is 2 and g(50, 53) is pixel (100, 106).
    V2 operator()(float x, float y) const { return {x * u, y * u}; }
    Box Rect(float x0, float y0, float x1, float y1) const {
        return {x0 * u, y0 * u, x1 * u, y1 * u};
    }
};

void HeartIcon(Canvas& cv, Grid g, float s) {
    const V2 c = g(50, 53);
    auto heart = [&](V2 p) { return sdf::Heart(p, c, 36 * g.u); };
    Sticker(
        cv, heart, g.Rect(8, 14, 92, 92),
        Paint::Radial(g(38, 35), 60 * g.u, 60 * g.u,
                      {{0, ui::kHeart.Lighter(0.25f)}, {0.6f, ui::kHeart}, {1, ui::kHeartDark}}),
        s, {ui::kHeartDark.Darker(0.45f)});
    cv.Fill([&](V2 p) { return sdf::Ellipse(p, g(33, 36), 9 * g.u, 6 * g.u); },
            g.Rect(20, 25, 45, 48), Color::White(0.75f), 2 * g.u, Blend::Atop);
}

void UndoIcon(Canvas& cv, Grid g, float s) {
    // The arc starts at the left, passes over the top and ends below the right side. The head sits
    // at the start and so points down, against the clockwise sweep.
    const ArrowArc arrow(g(54, 56), 27 * g.u, kPi, 2 * kPi + 0.75f, 8 * g.u, 24 * g.u, false);
    Sticker(cv, arrow, g.Rect(8, 14, 92, 92),
            Down(g.Rect(0, 20, 0, 90), ui::kOrange.Lighter(0.3f), ui::kOrangeDark), s);
}

void ResetIcon(Canvas& cv, Grid g, float s) {
    const V2 c = g(50, 52);
    const ArrowArc top(c, 29 * g.u, -kPi * 0.97f, -0.42f, 7.5f * g.u, 20 * g.u, true);
    // The top arc turned by pi: -0.97 pi becomes 0.03 pi and -0.42 becomes pi - 0.42. Each spans
    // less than half a turn, which leaves a gap between them.
    const ArrowArc bottom(c, 29 * g.u, kPi * 0.03f, kPi - 0.42f, 7.5f * g.u, 20 * g.u, true);
    // Joined before the sticker is drawn, so the shadow and outline of one arrow cannot fall on
    // the other.
    auto both = [&](V2 p) { return std::min(top(p), bottom(p)); };
    Sticker(cv, both, g.Rect(8, 8, 92, 94),
            Down(g.Rect(0, 15, 0, 90), ui::kGreen.Lighter(0.3f), ui::kGreenDark), s);
}

void TubeWithBalls(Canvas& cv, Grid g, float s) {
    const float cx = 40, half = 15, top = 12, bottom = 88;
    // The box runs from y = -4 to 88 and is cut at `top` = 12. Its upper corners end at -4 + 15 =
    // 11, so the cut meets straight sides and the mouth is flat, while the bottom stays a half
    // circle.
    auto tube = [&](V2 p) {
        return std::max(sdf::RoundBox(p, g(cx, (top + bottom) / 2 - 8),
                                      g(half, (bottom - top) / 2 + 8), half * g.u),
                        top * g.u - p.y);
    };
    Sticker(
        cv, tube, g.Rect(cx - half, top, cx + half, bottom),
        Paint::Linear(
            g(cx - half, 0), g(cx + half, 0),
            {{0, Color::Hex(0xDFF4FF)}, {0.5f, Color::Hex(0xB9E2F7)}, {1, Color::Hex(0xD6EEFB)}}),
        s, {ui::kInk, 0.045f, 0.28f, 0});
    // Ball centres sit at y = 73, the centre of the round bottom, and at 47: 26 units apart for
    // balls 25 wide, so they nearly touch. Subtracting d / 2 turns a centre into the corner that
    // Draw is given.
    const int d = int(25 * g.u);
    cv.Draw(Ball(0, d), int(cx * g.u - d / 2.f), int((bottom - 15) * g.u - d / 2.f));
    cv.Draw(Ball(7, d), int(cx * g.u - d / 2.f), int((bottom - 41) * g.u - d / 2.f));
    // Painted after the balls so the glint lies over them, as on glass in front.
    cv.Fill([&](V2 p) { return sdf::Segment(p, g(cx - 9, 22), g(cx - 9, 72), 2.2f * g.u); },
            g.Rect(20, 15, 40, 80), Color::White(0.6f));
    const V2 rim = g(cx, top + 1);
    Sticker(cv, [&](V2 p) { return sdf::RoundBox(p, rim, g(half + 5, 3.5f), 3.5f * g.u); },
            g.Rect(cx - half - 5, top - 3, cx + half + 5, top + 5), Color::Hex(0xF2FBFF), s,
            {ui::kInk, 0.04f, 0, 0});
    // The "extra" badge.
    const V2 b = g(72, 70);
    Sticker(
        cv, [&](V2 p) { return sdf::Circle(p, b, 18 * g.u); }, g.Rect(54, 52, 90, 88),
        Down(g.Rect(0, 52, 0, 88), ui::kGreen.Lighter(0.25f), ui::kGreenDark), s);
    auto plus = [&](V2 p) {
        return std::min(sdf::RoundBox(p, b, g(10, 3.4f), 2 * g.u),
                        sdf::RoundBox(p, b, g(3.4f, 10), 2 * g.u));
    };
    cv.Fill(plus, g.Rect(60, 58, 84, 82), Color::White());
}

// One coin lying flat: an elliptic top face over a darker rim.
void FlatCoin(Canvas& cv, Grid g, float s, float cx, float y, float rx) {
    const float ry = rx * 0.36f, thick = 7;
    // Two ellipses 7 units apart, with a box filling the sides between them, give the silhouette
    // of a thick disc.
    auto body = [&](V2 p) {
        return std::min({sdf::Ellipse(p, g(cx, y), rx * g.u, ry * g.u),
                         sdf::Ellipse(p, g(cx, y + thick), rx * g.u, ry * g.u),
                         sdf::RoundBox(p, g(cx, y + thick / 2), g(rx, thick / 2), 0)});
    };
    const Box area = g.Rect(cx - rx, y - ry, cx + rx, y + thick + ry);
    Sticker(cv, body, area,
            Paint::Linear(g(cx - rx, 0), g(cx + rx, 0),
                          {{0, ui::kGoldDark}, {0.4f, ui::kGold}, {1, ui::kGoldDark}}),
            s, {ui::kGoldDark.Darker(0.5f), 0.035f, 0.2f, 0});
    auto face = [&](V2 p) { return sdf::Ellipse(p, g(cx, y), rx * g.u, ry * g.u); };
    cv.Fill(face, area, Down(g.Rect(0, y - ry, 0, y + ry), ui::kGold.Lighter(0.35f), ui::kGold));
    cv.Stroke([&](V2 p) { return sdf::Ellipse(p, g(cx, y), rx * 0.72f * g.u, ry * 0.72f * g.u); },
              area, 1.6f * g.u, ui::kGoldDark.WithAlpha(0.7f));
}

// Unlike FlatCoin, this takes its centre and radius in pixels; `s` sets only the outline, shadow
// and gloss sizes.
void CoinFace(Canvas& cv, float s, V2 c, float r) {
    auto coin = [&](V2 p) { return sdf::Circle(p, c, r); };
    const Box area = Box::Around(c, r, r);
    Sticker(cv, coin, area,
            Paint::Radial(c - V2{r * 0.3f, r * 0.35f}, r * 1.4f, r * 1.4f,
                          {{0, ui::kGold.Lighter(0.45f)}, {0.55f, ui::kGold}, {1, ui::kGoldDark}}),
            s, {ui::kGoldDark.Darker(0.5f), 0.045f, 0.28f, 0.3f});
    cv.Stroke([&](V2 p) { return sdf::Circle(p, c, r * 0.76f); }, area, r * 0.07f,
              ui::kGoldDark.WithAlpha(0.75f));
    const std::vector<V2> star = StarPoints(c + V2{0, r * 0.03f}, r * 0.5f, r * 0.22f, 5);
    auto emboss = [&](V2 p) { return sdf::Polygon(p, star) - r * 0.02f; };
    cv.Fill(
        [&](V2 p) {
            // Sampling 0.05 r higher moves the star down by that much, so a dark edge shows below
            // the light star painted next.
            return emboss(p - V2{0, r * 0.05f});
        },
        area, ui::kGoldDark.WithAlpha(0.8f));
    cv.Fill(emboss, area, ui::kGold.Lighter(0.55f));
}

void CoinsIcon(Canvas& cv, Grid g, float s) {
    // Bottom coin first: each one higher up must cover the back of the face below it.
    FlatCoin(cv, g, s, 38, 71, 26);
    FlatCoin(cv, g, s, 38, 58, 26);
    FlatCoin(cv, g, s, 38, 45, 26);
    CoinFace(cv, s, g(65, 50), 24 * g.u);
}

void VideoIcon(Canvas& cv, Grid g, float s) {
    const RoundPolygon lens({g(68, 60), g(88, 47), g(88, 75)}, 3 * g.u);
    // The reels reach down to y = 42 and the body starts at 41, so the parts overlap and share one
    // outline.
    auto camera = [&](V2 p) {
        return std::min({sdf::RoundBox(p, g(42, 62), g(29, 21), 8 * g.u), lens(p),
                         sdf::Circle(p, g(27, 30), 12 * g.u), sdf::Circle(p, g(54, 28), 14 * g.u)});
    };
    Sticker(cv, camera, g.Rect(10, 14, 93, 84),
            Down(g.Rect(0, 14, 0, 84), ui::kPurple.Lighter(0.3f), ui::kPurpleDark), s);
    for (V2 reel : {g(27, 30), g(54, 28)})
        cv.Fill([&](V2 p) { return sdf::Circle(p, reel, 4 * g.u); }, g.Rect(10, 10, 70, 45),
                ui::kPurpleDark.Darker(0.3f));
    const RoundPolygon play({g(35, 50), g(55, 62), g(35, 74)}, 2 * g.u);
    cv.Fill(play, g.Rect(30, 45, 60, 80), Color::White());
}

// A light bulb: a round glass on a narrowing neck, with a screw base and a glint.
void HintIcon(Canvas& cv, Grid g, float s) {
    auto glass = [&](V2 p) {
        return std::min(sdf::Circle(p, g(50, 38), 25 * g.u),
                        sdf::RoundBox(p, g(50, 58), g(12, 9), 4 * g.u));
    };
    Sticker(cv, glass, g.Rect(22, 10, 78, 68),
            Paint::Radial(g(42, 30), 40 * g.u, 40 * g.u,
                          {{0, ui::kGold.Lighter(0.6f)}, {0.55f, ui::kGold}, {1, ui::kGoldDark}}),
            s, {ui::kGoldDark.Darker(0.45f)});
    // The top tier starts at y = 66 and the neck ends at 67, so drawing the base second hides the
    // seam.
    auto base = [&](V2 p) {
        return std::min({sdf::RoundBox(p, g(50, 70), g(14, 4), 3 * g.u),
                         sdf::RoundBox(p, g(50, 77), g(12, 3.5f), 3 * g.u),
                         sdf::RoundBox(p, g(50, 83), g(6, 2.5f), 2.5f * g.u)});
    };
    Sticker(cv, base, g.Rect(34, 65, 66, 87),
            Down(g.Rect(0, 65, 0, 87), Color::Hex(0xD8DEE8), Color::Hex(0x7C8699)), s,
            {ui::kInk, 0.035f, 0, 0});
    cv.Fill([&](V2 p) { return sdf::Segment(p, g(37, 29), g(41, 21), 3 * g.u); },
            g.Rect(30, 14, 50, 38), Color::White(0.85f));
    cv.Fill([&](V2 p) { return sdf::Segment(p, g(44, 47), g(56, 47), 2 * g.u); },
            g.Rect(38, 42, 62, 52), ui::kGoldDark.Darker(0.2f));
}

}  // namespace

eng::Image Icon(IconKind kind, int sizePx) {
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx);
    const Grid g{s / 100};
    switch (kind) {
        case IconKind::Heart:
            HeartIcon(cv, g, s);
            break;
        case IconKind::Undo:
            UndoIcon(cv, g, s);
            break;
        case IconKind::ExtraTube:
            TubeWithBalls(cv, g, s);
            break;
        case IconKind::Reset:
            ResetIcon(cv, g, s);
            break;
        case IconKind::Coins:
            CoinsIcon(cv, g, s);
            break;
        case IconKind::Video:
            VideoIcon(cv, g, s);
            break;
        case IconKind::Hint:
            HintIcon(cv, g, s);
            break;
        // Not a picture: the canvas is returned with nothing drawn. Without a default case,
        // compilers that check enum switches can report a kind left out here.
        case IconKind::Count:
            break;
    }
    return std::move(cv).Take();
}

}  // namespace art
