/*
 * Paints the icon back to front on one canvas, first the gradient square, then the tubes with
 * their balls and last the hovering ball, with positions given on a 100-unit grid and multiplied
 * by u.
 */
#include "game/art/AppIcon.h"

#include <algorithm>

#include "game/art/Ball.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"

namespace art {

eng::Image AppIcon(int sizePx) {
    // Requests below 16 still give a 16 pixel image.
    const int n = std::max(16, sizePx);
    const float u = float(n) / 100;  // designed on a 100 x 100 grid
    Canvas cv(n, n);
    const V2 mid{50 * u, 50 * u};
    cv.Fill(
        [&](V2 p) {
            return sdf::RoundBox(p, mid, {47 * u, 47 * u}, 20 * u);
        },
        {0, 0, float(n), float(n)},
        Paint::Linear({0, 3 * u}, {0, 97 * u},
                      {{0, ui::kPurple.Lighter(0.15f)}, {1, ui::kPurpleDark.Darker(0.2f)}}));

    // Tubes tall enough for four balls, as on the board, with their balls drawn inside.
    const int ball = std::max(4, int(17 * u));
    const TubeSize ts = TubeSizeForBall(ball);
    // Shrinks tubes taller than 64 units but never enlarges them.
    const float scale = std::min(1.f, 64 * u / float(ts.height));
    const int tw = std::max(6, int(float(ts.width) * scale)),
              th = std::max(12, int(float(ts.height) * scale));
    // Measured again for the scaled tube, so ball diameter and slot positions fit it.
    const TubeLayout lay = TubeLayoutFor(tw, th);
    const int d = int(lay.ballDiameter);
    const int top = int(89 * u) - th;
    // Group ids by tube and slot; -1 leaves the slot empty.
    const int colours[3][4] = {{0, 0, 0, 0}, {4, 4, 4, 4}, {7, 7, 7, -1}};
    for (int t = 0; t < 3; ++t) {
        const int x = int((22 + 28 * t) * u) - tw / 2;
        cv.Draw(Tube(0, tw, th), x, top);
        for (int s = 0; s < 4; ++s)
            if (colours[t][s] >= 0)
                cv.Draw(Ball(colours[t][s], d), x + int(lay.centerX) - d / 2,
                        top + int(TubeSlotY(lay, s)) - d / 2);
        // Drawn after the balls so that the gloss lies over them.
        cv.Draw(TubeGloss(0, tw, th), x, top);
    }
    // The third tube's last ball, lifted above its mouth.
    const int x3 = int(78 * u) - tw / 2;
    // The ball's lower edge ends about two units above the mouth.
    cv.Draw(Ball(7, d), x3 + int(lay.centerX) - d / 2, top + int(lay.mouthY) - d - int(2 * u));
    return std::move(cv).Take();
}

}  // namespace art
