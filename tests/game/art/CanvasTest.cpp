/*
 * Pins down how the canvas turns signed distances into pixels, by comparing renderings with
 * hand-worked values or with a second rendering. Area and blending are checked on small canvases
 * drawn directly. The banded cases give one painter to PaintInBands twice, with 1 and with 4
 * bands, and demand identical bytes, so shapes have to land by whole-picture coordinates whichever
 * band is being drawn.
 */
#include <gtest/gtest.h>

#include "game/art/ArtProbe.h"
#include "game/art/Bands.h"
#include "game/art/Canvas.h"

namespace {

// Adds up opacity in units of pixels, so an edge pixel covered by a quarter counts 0.25. With an
// opaque fill on an empty canvas the sum is the drawn area.
double AlphaArea(const eng::Image& img) {
    double sum = 0;
    for (const eng::Rgba8& p : img.pixels) sum += p.a / 255.0;
    return sum;
}

TEST(Canvas, AntiAliasedShapesCoverTheirTrueArea) {
    struct Case {
        const char* name;
        std::function<float(art::V2)> sdf;
        double area;
    };
    const art::V2 c{50.3f, 49.6f};  // off the pixel grid on purpose
    const std::vector<art::V2> tri{{10, 90}, {90, 90}, {50, 20}};
    // Expected areas come from plain geometry: RoundBox takes half extents, so {30, 20} is 60 by
    // 40, and the ring's |distance| - 5 keeps the band between radii 25 and 35.
    const Case cases[] = {
        {"disc", [&](art::V2 p) { return art::sdf::Circle(p, c, 31.f); }, 3.14159265 * 31 * 31},
        {"box",
         [&](art::V2 p) {
             return art::sdf::RoundBox(p, c, {30, 20}, 0);
         },
         60.0 * 40},
        {"triangle", [&](art::V2 p) { return art::sdf::Polygon(p, tri); }, 0.5 * 80 * 70},
        {"ring", [&](art::V2 p) { return std::abs(art::sdf::Circle(p, c, 30.f)) - 5.f; },
         3.14159265 * (35 * 35 - 25 * 25)},
    };
    for (const Case& k : cases) {
        art::Canvas cv(100, 100);
        cv.Fill(k.sdf, cv.Bounds(), art::Color::White());
        EXPECT_NEAR(AlphaArea(cv.Image()), k.area, k.area * 0.01) << k.name;
        // Edges are anti-aliased: some pixels are partly covered.
        int partial = 0;
        for (const eng::Rgba8& p : cv.Image().pixels) partial += p.a > 0 && p.a < 255;
        EXPECT_GT(partial, 20) << k.name;
    }
}

TEST(Canvas, BlendModes) {
    art::Canvas cv(4, 1);
    auto all = [](art::V2) { return -1e6f; };
    cv.Fill([](art::V2 p) { return p.x - 2.f; }, cv.Bounds(), art::Color(1, 0, 0, 0.5f));
    // Over: two half-covering layers make three quarters.
    cv.Fill(all, cv.Bounds(), art::Color(0, 0, 1, 0.5f));
    // The left pixel holds both layers: 0.5 + 0.5 * 0.5 = 0.75, or 191.25 of 255. The right one
    // lies outside the first fill and gets 127.5, hence the tolerance of 1.
    EXPECT_NEAR(cv.Image().At(0, 0).a, 191, 1);
    EXPECT_NEAR(cv.Image().At(3, 0).a, 128, 1);
    // Atop: shades without changing coverage, and leaves empty pixels empty.
    art::Canvas atop(2, 1);
    atop.Fill([](art::V2 p) { return p.x - 1.f; }, atop.Bounds(), art::Color(1, 0, 0, 0.6f));
    atop.Fill(all, atop.Bounds(), art::Color::White(), 1.f, art::Blend::Atop);
    // Opaque white replaces the red entirely, yet alpha stays at 0.6 * 255 = 153.
    EXPECT_EQ(atop.Image().At(0, 0), (eng::Rgba8{255, 255, 255, 153}));
    EXPECT_EQ(atop.Image().At(1, 0).a, 0);
    // Erase removes what is there.
    atop.Fill(all, atop.Bounds(), art::Color::White(), 1.f, art::Blend::Erase);
    EXPECT_EQ(atop.Image().At(0, 0).a, 0);
}

TEST(Canvas, DrawingInBandsMatchesDrawingInOnePiece) {
    // Shapes crossing band borders, gradients and blur all must land exactly where a single
    // canvas puts them.
    auto painter = [](art::Canvas& cv) {
        // The gradient ends at Height(), which must mean all 1100 rows even while one band is
        // drawn, or each band would restart the ramp.
        cv.Clear(
            art::Paint::Linear({0, 0}, {0, float(cv.Height())},
                               {{0, art::Color::Hex(0x224488)}, {1, art::Color::Hex(0x88CCFF)}}));
        for (int i = 0; i < 12; ++i) {
            const art::V2 c{float(i * 37 % 300), float(i * 97 % 600)};
            cv.Fill([&](art::V2 p) { return art::sdf::Circle(p, c, 40.f); },
                    art::Box::Around(c, 40, 40), art::Color::White(0.3f), 12.f);
        }
    };
    const eng::Image one = art::PaintInBands(300, 1100, painter, 1);
    const eng::Image many = art::PaintInBands(300, 1100, painter, 4);
    EXPECT_EQ(one.pixels, many.pixels);
}

TEST(Canvas, PicturesDrawnAcrossBandBordersLandWhereOnePieceDrawsThem) {
    // Pictures straddling the borders of four bands (rows 275, 550, 825), and clipped at the
    // picture's own edges.
    eng::Image stamp(90, 70);
    for (int y = 0; y < stamp.height; ++y)
        for (int x = 0; x < stamp.width; ++x)
            stamp.At(x, y) = {std::uint8_t(x * 2), std::uint8_t(y * 3), 200,
                              std::uint8_t(x % 3 ? 255 : 120)};
    auto painter = [&](art::Canvas& cv) {
        cv.Clear(art::Color::Hex(0x102030));
        // The remainder keeps its sign, so y = -30 gives x = -70, clipped at the top and left; y =
        // 240 gives x = 200 and covers rows 240 to 309.
        for (const int y : {-30, 240, 520, 800, 1060}) cv.Draw(stamp, y % 250 - 40, y, 0.8f);
    };
    const eng::Image one = art::PaintInBands(300, 1100, painter, 1);
    const eng::Image many = art::PaintInBands(300, 1100, painter, 4);
    EXPECT_EQ(one.pixels, many.pixels);
    // Two pictures without any stamp would also be equal. This pixel is column 10, row 36 of the
    // second stamp, where its alpha is 255.
    EXPECT_NE(one.At(210, 276), (eng::Rgba8{0x10, 0x20, 0x30, 255})) << "the stamp landed";
}

}  // namespace
