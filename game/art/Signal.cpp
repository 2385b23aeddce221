#include "game/art/Signal.h"

#include "game/art/Sticker.h"

namespace art {

eng::Image SignalIcon(int sizePx, bool crossed) {
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx), u = s / 100;
    auto at = [u](float x, float y) { return V2{x * u, y * u}; };
    const V2 c = at(50, 80);
    // Three bands opening upwards over a dot, like the signal a phone shows.
    auto fan = [&](V2 p) {
        float d = sdf::Circle(p, c, 8 * u);
        for (float r : {23.f, 41.f, 59.f})
            d = std::min(d, sdf::Arc(p, c, r * u, -0.75f * kPi, -0.25f * kPi, 6.5f * u));
        return d;
    };
    const Box area{6 * u, 14 * u, 94 * u, 92 * u};
    Sticker(cv, fan, area, Down(area, ui::kBlue.Lighter(0.3f), ui::kBlueDark), s);
    if (crossed) {
        const V2 a = at(20, 16), b = at(80, 90);
        const Box slash{12 * u, 8 * u, 88 * u, 98 * u};
        // A clear gap around the bar keeps it readable over the bands.
        cv.Fill([&](V2 p) { return sdf::Segment(p, a, b, 13 * u); }, slash, Color::White(), 1.f,
                Blend::Erase);
        Sticker(
            cv, [&](V2 p) { return sdf::Segment(p, a, b, 6.5f * u); }, slash,
            Down(slash, ui::kRed.Lighter(0.2f), ui::kRedDark), s);
    }
    return std::move(cv).Take();
}

}  // namespace art
