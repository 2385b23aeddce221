/*
 * Exercises a ball's look and its glides, partly on a lone ball and partly on one lifted by a tap
 * on a board. End positions are compared exactly and frames are counted through Step, so a change
 * in glide length or in the frame that handles input shows up here.
 */
#include <vector>

#include "BoardFixture.h"

namespace {

class BallTest : public BoardTest {
protected:
    Ball* MakeBall(bool useSprites = true) {
        auto* b = eng::Instantiate(BallTemplate())->GetComponent<Ball>();
        b->SetUseSprites(useSprites);
        std::vector<eng::Color> colors;
        // Red encodes the id: entry 7 gets 7 / 14 = 0.5, the exact value expected of the tinted
        // ball below.
        for (int i = 0; i < 14; ++i) colors.push_back({float(i) / 14, 0.5f, 0.5f, 1});
        b->SetGroupColors(colors);
        return b;
    }
};

TEST_F(BallTest, GroupIdShowsItsLookFromTheTableInUse) {
    auto* sprite = MakeBall(true);
    sprite->SetGroupId(5);
    EXPECT_EQ(sprite->Renderer()->GetSprite(), looks_[5]);
    auto* tinted = MakeBall(false);
    tinted->SetGroupId(7);
    EXPECT_EQ(tinted->Renderer()->GetColor(), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(tinted->Renderer()->GetSprite(), nullptr);
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "No Color Found for Id"), 0);
}

TEST_F(BallTest, IdWithoutALookWarnsAndKeepsTheLookButCounts) {
    auto* b = MakeBall();
    b->SetGroupId(3);
    // The tables hold ids 0 to 13, so 14 is one past the end and -1 is before the start.
    for (int bad : {14, -1}) {
        b->SetGroupId(bad);
        EXPECT_EQ(b->GroupId(), bad);
        EXPECT_EQ(b->Renderer()->GetSprite(), looks_[3]);
    }
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "No Color Found for Id"), 2);
}

TEST_F(BallTest, LiftGlideArrivesExactlyOnItsEighthFrame) {
    auto* board = MakeBoard({{1, 2}, {}});
    Step();
    const Holder& h = *board->Holders()[0];
    Ball* ball = h.TopBall();
    const eng::Vec3 start = ball->transform().Position();
    const auto hover = h.PendingPoint();
    // One unit above the base lies inside the holder's collider, which reaches from 0 to 8 * 0.4 =
    // 3.2.
    const auto s = camera_->WorldToScreenPoint(h.transform().TransformPoint({0, 1}));
    eng::Input::FeedPointerDown({s.x, s.y});
    Step();  // the tap's frame: the glide's first step
    eng::Input::FeedPointerUp({s.x, s.y});
    float lastY = start.y;
    // Strict bounds on both sides: a stalled frame or an early arrival fails.
    for (int frame = 2; frame <= 7; ++frame) {
        Step();
        const float y = ball->transform().Position().y;
        EXPECT_GT(y, lastY) << "frame " << frame;
        EXPECT_LT(y, hover.y) << "frame " << frame;
        EXPECT_EQ(ball->transform().Position().x, hover.x);
        lastY = y;
    }
    Step();
    EXPECT_EQ(ball->transform().Position(), eng::Vec3(hover.x, hover.y, 0));
}

TEST_F(BallTest, NewMoveContinuesFromWhereTheBallIs) {
    auto* b = MakeBall();
    Step();
    b->Move({{0, 10}});
    Step(3);
    const eng::Vec2 midway = b->transform().Position().XY();
    ASSERT_GT(midway.y, 0);
    ASSERT_LT(midway.y, 10);
    // The target keeps the current height, so y can change only if the new glide starts somewhere
    // other than where the ball is.
    b->Move({{4, midway.y}});
    Step();
    EXPECT_EQ(b->transform().Position().y, midway.y);  // no jump back to the first glide
    Step(10);
    EXPECT_EQ(b->transform().Position(), eng::Vec3(4, midway.y, 0));
    b->Move({});  // an empty path leaves it be
    Step(10);
    EXPECT_EQ(b->transform().Position(), eng::Vec3(4, midway.y, 0));
}

}  // namespace
