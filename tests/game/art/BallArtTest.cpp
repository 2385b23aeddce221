#include <gtest/gtest.h>

#include <string>

#include "game/art/ArtProbe.h"
#include "game/art/Ball.h"
#include "game/art/Palette.h"
#include "game/art/Symbols.h"

namespace {

using artprobe::DeltaE;

TEST(BallPalette, FourteenColoursEveryPairClearlyApart) {
    ASSERT_EQ(art::BallColorCount(), 14);
    double closest = 1e9;
    std::string pair;
    for (int i = 0; i < art::BallColorCount(); ++i) {
        EXPECT_EQ(art::BallColor(i).a, 255) << art::BallColorName(i);
        for (int j = i + 1; j < art::BallColorCount(); ++j) {
            const double d = DeltaE(art::BallColor(i), art::BallColor(j));
            if (d < closest) {
                closest = d;
                pair = std::string(art::BallColorName(i)) + "/" + art::BallColorName(j);
            }
        }
    }
    EXPECT_GE(closest, 20.0) << "closest pair: " << pair;
}

TEST(BallPalette, BadIdsWrapToARealColour) {
    EXPECT_EQ(art::BallColor(art::BallColorCount() + 2), art::BallColor(2));
    EXPECT_EQ(art::BallColor(-1), art::BallColor(art::BallColorCount() - 1));
}

class BallImage : public ::testing::TestWithParam<int> {};

TEST_P(BallImage, RoundTransparentCornersOpaqueBodyInItsOwnColour) {
    for (int group = 0; group < art::BallColorCount(); ++group) {
        const int d = GetParam();
        const eng::Image img = art::Ball(group, d);
        ASSERT_EQ(img.width, d);
        ASSERT_EQ(img.height, d);
        SCOPED_TRACE(art::BallColorName(group));
        for (auto [x, y] : {std::pair{0, 0}, {d - 1, 0}, {0, d - 1}, {d - 1, d - 1}})
            EXPECT_EQ(img.At(x, y).a, 0);
        EXPECT_EQ(img.At(d / 2, d / 2).a, 255);
        // The disc fills its square to within a pixel of the edge.
        const double pi = 3.14159265, cover = artprobe::Coverage(img) * d * d;
        EXPECT_GT(cover, pi * (d / 2.0 - 1) * (d / 2.0 - 1));
        EXPECT_LE(cover, pi * (d / 2.0) * (d / 2.0));

        // The body, sampled on a ring clear of the symbol and the highlight, must be nearer its
        // own palette colour than any other: catches swapped or washed-out shading.
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int k = 0; k < 16; ++k) {
            const double a = 2 * 3.14159265 * k / 16;
            const int x = int(d / 2.0 + std::cos(a) * d * 0.33),
                      y = int(d / 2.0 + std::sin(a) * d * 0.33);
            if (x < d / 2 && y < d / 2) continue;  // upper-left quarter holds the highlight
            const eng::Rgba8 p = img.At(x, y);
            r += p.r, g += p.g, b += p.b, ++n;
        }
        const eng::Rgba8 mean{std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 255};
        int nearest = -1;
        double best = 1e9;
        for (int other = 0; other < art::BallColorCount(); ++other) {
            const double dist = DeltaE(mean, art::BallColor(other));
            if (dist < best) best = dist, nearest = other;
        }
        EXPECT_EQ(nearest, group) << "body reads as " << art::BallColorName(nearest);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BallImage, ::testing::Values(24, 64, 112));

TEST(BallSymbols, EveryGroupHasItsOwnMark) {
    const int size = 96;
    std::vector<eng::Image> marks;
    for (int g = 0; g < art::BallColorCount(); ++g) {
        marks.push_back(art::BallSymbolMark(g, size));
        const double cover = artprobe::Coverage(marks.back());
        EXPECT_GT(cover, 0.08) << "mark " << g << " is too faint to read";
        EXPECT_EQ(artprobe::EdgeAlpha(marks.back()), 0) << "mark " << g << " is cut off";
    }
    for (int i = 0; i < art::BallColorCount(); ++i) {
        for (int j = i + 1; j < art::BallColorCount(); ++j) {
            // Share of pixels where exactly one of the two masks is set, over their union.
            int either = 0, both = 0;
            for (std::size_t k = 0; k < marks[i].pixels.size(); ++k) {
                const bool a = marks[i].pixels[k].a > 127, b = marks[j].pixels[k].a > 127;
                either += a || b;
                both += a && b;
            }
            EXPECT_LT(double(both) / either, 0.8) << "marks " << i << " and " << j << " look alike";
        }
    }
}

TEST(BallSymbols, TheMarkIsPrintedLightOnEveryBall) {
    // In the lower half of the middle of the ball (clear of the highlight) a good share of the
    // pixels must be ink: much lighter than the body colour, so the mark reads on dark and
    // on light balls alike.
    const int d = 112;
    const double c = d / 2.0, reach = 0.4 * c;
    for (int g = 0; g < art::BallColorCount(); ++g) {
        const eng::Image ball = art::Ball(g, d);
        const eng::Rgba8 body = art::BallColor(g);
        const double bodyLuma = 0.2126 * body.r + 0.7152 * body.g + 0.0722 * body.b;
        int ink = 0, total = 0;
        for (int y = int(c); y < int(c + reach); ++y) {
            for (int x = int(c - reach); x < int(c + reach); ++x) {
                if ((x - c) * (x - c) + (y - c) * (y - c) > reach * reach) continue;
                const eng::Rgba8 p = ball.At(x, y);
                ink += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b > bodyLuma + 35;
                ++total;
            }
        }
        EXPECT_GT(double(ink) / total, 0.12) << art::BallColorName(g);
    }
}

}  // namespace
