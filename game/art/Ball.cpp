#include "game/art/Ball.h"

#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Symbols.h"

namespace art {

eng::Image Ball(int groupId, int diameterPx) {
    const float d = float(std::max(diameterPx, 1));
    Canvas cv(diameterPx, diameterPx);
    const V2 c{d / 2, d / 2};
    const float r = d / 2 - 0.5f;
    const Color base = BallShade(groupId);
    auto sphere = [&](V2 p) { return sdf::Circle(p, c, r); };
    const Box area = cv.Bounds();

    // Body: lit from the upper left, with the far side falling into a deeper tone of the same
    // hue rather than grey, which keeps the colours rich.
    cv.Fill(sphere, area,
            Paint::Radial(c + V2{-0.28f * r, -0.34f * r}, 1.45f * r, 1.45f * r,
                          {{0.0f, base.Lighter(0.38f)},
                           {0.38f, base},
                           {0.78f, base.Darker(0.22f)},
                           {1.0f, base.Darker(0.45f)}}));
    // Light bouncing back up from the glass below.
    cv.Fill(
        [&](V2 p) {
            return sdf::Ellipse(p, c + V2{0.05f * r, 0.7f * r}, 0.55f * r, 0.2f * r);
        },
        area, base.Lighter(0.55f).WithAlpha(0.35f), 0.35f * r, Blend::Atop);

    // Symbol: a soft contact shadow under a light ink with a faint vertical sheen. Very light
    // bodies get a darker shadow so the white mark still reads.
    const float symR = 0.42f * r;
    const SymbolShape mark(BallSymbol(groupId), c + V2{0, 0.04f * r}, symR);
    const float shadowAlpha = base.Luma() > 0.62f ? 0.55f : 0.32f;
    cv.Shadow(mark, mark.Area(), {0, 0.045f * d}, std::max(1.5f, 0.05f * d),
              base.Darker(0.6f).WithAlpha(shadowAlpha), 0.01f * d);
    cv.Fill(mark, mark.Area(),
            Paint::Linear(c + V2{0, -symR}, c + V2{0, symR},
                          {{0, Color::White(0.97f)}, {1, base.Lighter(0.82f).WithAlpha(0.95f)}}));

    // Specular highlight: a soft tilted oval and a small crisp glint.
    const V2 hl = c + V2{-0.36f * r, -0.46f * r};
    cv.Fill(
        [&](V2 p) {
            V2 q = Rotate(p - hl, 0.65f);
            return sdf::Ellipse(q, {0, 0}, 0.3f * r, 0.17f * r);
        },
        Box::Around(hl, 0.5f * r, 0.5f * r), Color::White(0.7f), std::max(1.f, 0.14f * r),
        Blend::Atop);
    cv.Fill(
        [&](V2 p) {
            return sdf::Circle(p, hl + V2{-0.02f * r, 0.0f}, 0.075f * r);
        },
        Box::Around(hl, 0.2f * r, 0.2f * r), Color::White(0.9f), 1.f, Blend::Atop);

    // A thin darker rim keeps neighbouring balls apart against pale glass.
    cv.Stroke(sphere, area, std::max(1.f, 0.03f * d), base.Darker(0.55f).WithAlpha(0.45f),
              Blend::Atop);
    return std::move(cv).Take();
}

eng::Image BallSymbolMark(int groupId, int sizePx) {
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx);
    const SymbolShape mark(BallSymbol(groupId), {s / 2, s / 2}, 0.46f * s);
    cv.Fill(mark, cv.Bounds(), Color::White());
    return std::move(cv).Take();
}

}  // namespace art
