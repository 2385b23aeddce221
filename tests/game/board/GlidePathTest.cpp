/*
 * Tests glide routing at three levels: the clearance test on single segments, whole routes through
 * a hand-built two-row layout, and a ball's real flight on a board played by taps. The later tests
 * judge routes and flights with glide::Clear itself, so the first one pins that function to cases
 * that can be checked by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/board/GlidePath.h"
#include "game/board/LevelManager.h"

namespace {

using eng::Vec2;
using glide::Box;

/// Whether every leg from `from` along `path` keeps clear of every box.
bool AllClear(Vec2 from, const std::vector<Vec2>& path, const std::vector<Box>& glass, float r) {
    // `from` is a copy that moves on to each point, so the first leg begins at the start position,
    // which the path itself leaves out. An empty path counts as clear.
    for (Vec2 p : path) {
        for (const Box& b : glass)
            if (!glide::Clear(from, p, b, r)) return false;
        from = p;
    }
    return true;
}

TEST(GlidePath, ClearTellsASegmentThatCrossesOrGrazesTheGlass) {
    // With a margin of 0.5, y 4.3 is only 0.3 above the rim at 4 and fails, while 4.6 is 0.6 above
    // and passes. The diagonal runs along y = x + 4 and so meets the corner (0, 4) exactly.
    const Box box{{0, 0}, {1, 4}};
    struct Case {
        const char* name;
        Vec2 a, b;
        bool clear;
    } cases[] = {
        {"over the rim", {-3, 5}, {4, 5}, true},
        {"through the middle", {-3, 2}, {4, 2}, false},
        {"diagonal across a corner", {-1, 3}, {2, 6}, false},
        {"within the margin", {-3, 4.3f}, {4, 4.3f}, false},
        {"just past the margin", {-3, 4.6f}, {4, 4.6f}, true},
        {"beside it, downwards", {1.6f, 6}, {1.6f, -2}, true},
        {"ends short of it", {-3, 2}, {-1, 2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(glide::Clear(c.a, c.b, box, 0.5f), c.clear);
    }
}

// Two rows of two tubes (4 tall, bottoms at y 0 and 5.5); the hover points sit above rims.
TEST(GlidePath, KeepsOutsideEveryTubeOnTheWayFromRowToRow) {
    // Hover points are 0.9 above their rims. The lower ones, at 4.9, are 0.6 below the upper
    // tubes' bottoms at 5.5, so a ball of radius 0.4 can pass between the rows.
    const float r = 0.4f;
    const std::vector<Box> glass = {
        {{-3, 5.5f}, {-1, 9.5f}}, {{1, 5.5f}, {3, 9.5f}}, {{-3, 0}, {-1, 4}}, {{1, 0}, {3, 4}}};
    const Vec2 topLeft{-2, 10.4f}, topRight{2, 10.4f}, bottomLeft{-2, 4.9f}, bottomRight{2, 4.9f};
    struct Case {
        const char* name;
        Vec2 from, to;
        std::size_t legs;  // of the shortest clear way
    } cases[] = {
        {"along the top row", topLeft, topRight, 1},
        {"top row down to the bottom row", topLeft, bottomRight, 3},
        {"straight down under its own tube", topLeft, bottomLeft, 3},
        {"bottom row up to the top row", bottomRight, topLeft, 3},
        {"along the bottom row, between the rows", bottomLeft, bottomRight, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vec2> path = glide::Path(c.from, c.to, glass, r);
        // Stops here on an empty path, since back() would be undefined and AllClear would accept
        // it.
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), c.to);
        EXPECT_TRUE(AllClear(c.from, path, glass, r));
        EXPECT_EQ(path.size(), c.legs);
    }
}

// On the game's own two-row board, a ball moved from the top row to the bottom row never
// overlaps another tube's glass, and its own two only straight above or inside them.
TEST_F(BoardTest, ABallMovedBetweenRowsNeverPassesThroughGlass) {
    // The moves share one board, so order matters: a 3 goes into empty tube 5, a 1 onto the 1 in
    // tube 2, then a 3 onto the 3 now in tube 5.
    auto* board = MakeBoard({{1, 2, 3}, {3, 2, 3}, {1}, {2, 1}, {}, {}});
    const auto& holders = board->Holders();
    ASSERT_GT(holders[0]->transform().Position().y, holders[5]->transform().Position().y + 1)
        << "holder 0 on the top row, holder 5 on the bottom";
    for (auto [from, to] : {std::pair{0, 5}, std::pair{3, 2}, std::pair{1, 5}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        Tap(board, from);
        Step(30);  // the lift ends
        const float r = holders[0]->WorldBallRadius();
        // Taken before the second tap, because after the move the source tube has another top ball
        // or none.
        Ball* ball = holders[std::size_t(from)]->TopBall();
        Tap(board, to);
        int frames = 0;
        // The limit turns a glide that never ends into a failure instead of a hang.
        for (; ball->IsGliding() && frames < 300; ++frames) {
            Step();
            const Vec2 at = ball->transform().Position().XY();
            for (std::size_t i = 0; i < holders.size(); ++i) {
                const Box box = holders[i]->Glass();
                const bool own = int(i) == from || int(i) == to;
                const bool aboveOrIn =
                    std::abs(at.x - holders[i]->Glass().min.x - 1.2f * r) < 1e-3f;
                if (own && aboveOrIn) continue;
                // A segment of zero length tests just the ball's present position. The 2% off the
                // radius keeps rounding from failing a ball that passes exactly one radius away.
                EXPECT_TRUE(glide::Clear(at, at, box, 0.98f * r))
                    << "frame " << frames << " at " << at.x << "," << at.y << " in tube " << i;
            }
        }
        EXPECT_LT(frames, 300);
    }
}

}  // namespace
