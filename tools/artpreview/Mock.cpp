/*
 * Paints a pretend game screen from the game's own art functions, with positions written as pixels
 * of one fixed screen size. Everything goes onto a single canvas from back to front, so the order
 * of the calls decides what covers what. The arguments choose only the background and the look of
 * the tubes; the board and the rest of the layout are constant.
 */
#include "Mock.h"

#include <vector>

#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Canvas.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/art/Widgets.h"

namespace artpreview {
namespace {

// The corner radius is half the height, which rounds the ends fully as long as the box is at least
// as wide as it is high. Subtracting 4 from the distance grows the first shape by 4 pixels, and
// its box grows with it so the rim isn't cut off. For 260, 70, 520, 160 the centre is (390, 115)
// and the radius 45.
void Pill(art::Canvas& cv, art::Box b) {
    const art::V2 c{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
    const art::V2 h{(b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2};
    auto pill = [&](art::V2 p) { return art::sdf::RoundBox(p, c, h, h.y); };
    cv.Fill([&](art::V2 p) { return pill(p) - 4; }, b.Grown(4), art::ui::kInk.WithAlpha(0.5f));
    cv.Fill(pill, b, art::ui::kInk.WithAlpha(0.35f));
}

// Adding 0.5 before the cast rounds positive positions to the nearest pixel instead of cutting
// them down.
void DrawCentred(art::Canvas& cv, const eng::Image& img, float cx, float cy) {
    cv.Draw(img, int(cx - img.width / 2.f + 0.5f), int(cy - img.height / 2.f + 0.5f));
}

}  // namespace

eng::Image MockScreen(int backgroundId, int tubeLook) {
    const int W = 1080, H = 1920, ball = 112;
    art::Canvas cv(art::Background(backgroundId, W, H));

    // Top bar: settings, hearts and coins.
    cv.Draw(art::RoundButton(art::ButtonColor::Blue, 132), 36, 48);
    cv.Draw(art::Glyph(art::GlyphKind::Settings, 92), 56, 62);
    Pill(cv, {260, 70, 520, 160});
    // Drawn after its pill because it overlaps the pill's left end: the glyph spans x 226 to 346
    // and the pill starts at 260.
    cv.Draw(art::Glyph(art::GlyphKind::Heart, 120), 226, 55);
    Pill(cv, {650, 70, 1000, 160});
    cv.Draw(art::Glyph(art::GlyphKind::Coin, 120), 612, 55);

    // Level plaque.
    const art::NineSlice panel = art::PanelFrame(40, 90);
    cv.Draw(art::StretchNineSlice(panel, 520, 150), 280, 230);
    for (int i = 0; i < 3; ++i)
        cv.Draw(art::Glyph(i < 2 ? art::GlyphKind::Star : art::GlyphKind::StarEmpty, 70),
                440 + i * 70, 318);

    // Six holders in two rows; four colours, two empty holders, one ball lifted.
    const art::TubeSize ts = art::TubeSizeForBall(ball);
    const art::TubeLayout lay = art::TubeLayoutFor(ts.width, ts.height);
    const eng::Image tube = art::Tube(tubeLook, ts.width, ts.height);
    const eng::Image gloss = art::TubeGloss(tubeLook, ts.width, ts.height);
    // Colour 9 has only three balls in these lists; the fourth is the lifted one, drawn after the
    // loop above the third holder, which has a free slot for it.
    const std::vector<std::vector<int>> contents = {{3, 6, 9, 3}, {6, 9, 3, 6}, {9, 3, 6},
                                                    {12, 12, 12}, {12},         {}};
    const float xs[] = {250, 540, 830};
    const float rowTop[] = {520, 1110};
    for (std::size_t t = 0; t < contents.size(); ++t) {
        // Three holders to a row: holder 4 takes column 4 % 3 = 1 and row 4 / 3 = 1, so its centre
        // is x 540 and its top 1110.
        const float cx = xs[t % 3], top = rowTop[t / 3];
        const float x0 = cx - ts.width / 2.f;
        cv.Draw(tube, int(x0), int(top));
        for (std::size_t s = 0; s < contents[t].size(); ++s)
            DrawCentred(cv, art::Ball(contents[t][s], ball), x0 + lay.centerX,
                        top + art::TubeSlotY(lay, int(s)));
        // The gloss has to come after the balls so that it lies over them, as the front of the
        // glass.
        cv.Draw(gloss, int(x0), int(top));
    }
    // The lifted ball hovers over holder 3 (its ninth ball), waiting for a drop.
    DrawCentred(cv, art::Ball(9, ball), xs[2], rowTop[0] - 80);

    // Booster row.
    const art::IconKind boosters[] = {art::IconKind::Undo, art::IconKind::ExtraTube,
                                      art::IconKind::Reset};
    // The centres fall at 270, 540 and 810. The button's middle is at y 1795 and the icon's at
    // 1785, so the icon sits 10 pixels high on it.
    for (int i = 0; i < 3; ++i) {
        const float cx = 270.f + float(i) * 270.f;
        cv.Draw(art::RoundButton(art::ButtonColor::Blue, 190), int(cx - 95), 1700);
        DrawCentred(cv, art::Icon(boosters[i], 130), cx, 1785);
    }
    return std::move(cv).Take();
}

}  // namespace artpreview
