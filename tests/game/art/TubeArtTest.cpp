#include <gtest/gtest.h>

#include "game/art/ArtProbe.h"
#include "game/art/Tube.h"

namespace {

TEST(TubeArt, FourBallsFitBetweenTheRimAndTheBottom) {
    for (int ball : {40, 112, 150}) {
        const art::TubeSize size = art::TubeSizeForBall(ball);
        const art::TubeLayout l = art::TubeLayoutFor(size.width, size.height);
        SCOPED_TRACE(ball);
        EXPECT_NEAR(l.ballDiameter, ball, 1.0);
        EXPECT_NEAR(l.centerX, size.width / 2.0, 0.5);
        // Balls touch neither each other nor the ends.
        EXPECT_GE(l.slotPitch, l.ballDiameter);
        EXPECT_LE(l.bottomSlotY + l.ballDiameter / 2, size.height);
        EXPECT_GT(art::TubeSlotY(l, 3) - l.ballDiameter / 2, l.openingY);
        EXPECT_GT(l.openingY, l.mouthY);
        EXPECT_LT(l.ballDiameter, size.width);
    }
}

// Alpha along the middle column, from under the rim to the lowest slot: no lid, no cap.
int MaxAlphaInsideColumn(const eng::Image& img, const art::TubeLayout& l) {
    int m = 0;
    const int x = int(l.centerX);
    for (int y = int(l.openingY) + 2; y < int(l.bottomSlotY); ++y)
        m = std::max(m, int(img.At(x, y).a));
    return m;
}

TEST(TubeArt, EveryLookIsSeeThroughInsideWithSolidWallsAndDistinct) {
    const art::TubeSize size = art::TubeSizeForBall(112);
    const art::TubeLayout l = art::TubeLayoutFor(size.width, size.height);
    ASSERT_GE(art::TubeLookCount(), 3);
    std::vector<eng::Image> looks;
    for (int look = 0; look < art::TubeLookCount(); ++look) {
        SCOPED_TRACE(art::TubeLookName(look));
        eng::Image img = art::Tube(look, size.width, size.height);
        ASSERT_EQ(img.width, size.width);
        ASSERT_EQ(img.height, size.height);
        // Balls must show through the glass, and the top is open.
        EXPECT_LT(MaxAlphaInsideColumn(img, l), 170);
        // The walls are drawn: some pixel on the row through the middle slot is clearly visible
        // left of the balls.
        int wall = 0;
        const int y = int(art::TubeSlotY(l, 1));
        for (int x = 0; x < int(l.centerX - l.ballDiameter / 2); ++x)
            wall = std::max(wall, int(img.At(x, y).a));
        EXPECT_GT(wall, 150);
        looks.push_back(std::move(img));
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j)
            EXPECT_GT(artprobe::MeanDifference(looks[i], looks[j]), 4.0) << i << " vs " << j;
}

TEST(TubeArt, GlossStaysOffTheMiddleOfTheBalls) {
    // The front reflection is drawn over the balls: it must stay faint where their symbols are.
    const art::TubeSize size = art::TubeSizeForBall(112);
    const art::TubeLayout l = art::TubeLayoutFor(size.width, size.height);
    for (int look = 0; look < art::TubeLookCount(); ++look) {
        const eng::Image gloss = art::TubeGloss(look, size.width, size.height);
        EXPECT_GT(artprobe::Coverage(gloss, 40), 0.005) << "no gloss at all";
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_LT(gloss.At(int(l.centerX), int(art::TubeSlotY(l, slot))).a, 40) << look;
    }
}

}  // namespace
