#include <gtest/gtest.h>

#include "game/art/ArtProbe.h"
#include "game/art/Background.h"

namespace {

TEST(BackgroundArt, OpaqueDeterministicAndDistinct) {
    ASSERT_GE(art::BackgroundCount(), 4);
    std::vector<eng::Image> all;
    for (int b = 0; b < art::BackgroundCount(); ++b) {
        eng::Image img = art::Background(b, 270, 480);
        ASSERT_EQ(img.width, 270);
        ASSERT_EQ(img.height, 480);
        for (const eng::Rgba8& p : img.pixels) ASSERT_EQ(p.a, 255) << art::BackgroundName(b);
        EXPECT_EQ(art::Background(b, 270, 480).pixels, img.pixels) << "not deterministic";
        all.push_back(std::move(img));
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_GT(artprobe::MeanDifference(all[i], all[j]), 10.0) << i << " vs " << j;
}

TEST(BackgroundArt, CalmEnoughForBallsToStandOut) {
    // Where the holders stand (from under the top bar down to the booster row), neighbouring
    // ball-sized blocks differ gently: no region there is as loud as a ball. Single stars and
    // shape edges may be crisp; what matters is the impression at the size of a ball. Below
    // the board the backdrop may carry bolder scenery.
    constexpr int kBlock = 28;
    for (int b = 0; b < art::BackgroundCount(); ++b) {
        const eng::Image img = art::Background(b, 270, 480);
        auto block = [&](int bx, int by) {
            unsigned r = 0, g = 0, bl = 0;
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const eng::Rgba8 p = img.At(x, y);
                    r += p.r, g += p.g, bl += p.b;
                }
            const unsigned n = kBlock * kBlock;
            return eng::Rgba8{std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(bl / n), 255};
        };
        double worst = 0;
        for (int by = img.height / 10 / kBlock; (by + 2) * kBlock <= img.height * 85 / 100; ++by)
            for (int bx = 0; bx + 1 < img.width / kBlock; ++bx)
                worst = std::max({worst, artprobe::DeltaE(block(bx, by), block(bx + 1, by)),
                                  artprobe::DeltaE(block(bx, by), block(bx, by + 1))});
        EXPECT_LT(worst, 20.0) << art::BackgroundName(b);
    }
}

}  // namespace
