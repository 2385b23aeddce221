/*
 * Exercises a single holder, mostly without a board: where its balls rest and hover, how one is
 * lifted, lowered, removed and received, and which look it shows. Holders and balls are built from
 * the templates and stacked through Init. A move is RemoveTopBall on one holder followed by Move
 * on another. The stack changes inside those calls while the balls travel over later frames, so
 * tests step the world before they compare positions.
 */
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/progress/ResourceManager.h"

namespace {

class HolderTest : public BoardTest {
protected:
    /// A holder straight from the template at `position`, holding these balls.
    Holder* MakeHolder(std::vector<int> groups, eng::Vec3 position = {}) {
        auto* go = eng::Instantiate(HolderTemplate());
        go->transform().SetPosition(position);
        auto* h = go->GetComponent<Holder>();
        std::vector<Ball*> balls;
        for (int g : groups) balls.push_back(MakeBall(g));
        h->Init(balls);
        return h;
    }
    // The group is set before Init stacks the ball, so a holder never receives one without its
    // colour.
    Ball* MakeBall(int group) {
        auto* b = eng::Instantiate(BallTemplate())->GetComponent<Ball>();
        b->SetGroupId(group);
        return b;
    }
    static eng::Vec2 At(const Ball* b) { return b->transform().Position().XY(); }
};

// Slot k is centred (2k + 1) radii up from the holder's origin, so slot 2 is at 5. The hover point
// is at 9 radii, where a fifth ball would sit above the four slots, plus half a unit.
TEST_F(HolderTest, SlotsAndHoverPointFollowTheHolderPlacement) {
    auto* h = MakeHolder({});
    EXPECT_EQ(h->GetBallPosition(0), eng::Vec2(0, kRadius));
    EXPECT_EQ(h->GetBallPosition(2), eng::Vec2(0, 5 * kRadius));
    EXPECT_NEAR(h->PendingPoint().y, 9 * kRadius + 0.5f, 1e-6);
    EXPECT_EQ(h->PendingPoint().x, 0);

    // Scale and rotation move the slots; the hover raise stays half a world unit straight up.
    h->transform().SetPosition({3, -1, 0});
    h->transform().SetLocalScale({2, 2, 1});
    // A quarter turn points the holder's up axis along -x. With scale 2, slot 1 goes from 3 radii
    // up to 6 radii left, and the 9 radii of the hover point become 18. The half unit is added
    // after the transform, giving y = -1 + 0.5.
    h->transform().SetRotation(eng::Quaternion::EulerZ(90));
    EXPECT_NEAR(h->GetBallPosition(1).x, 3 - 6 * kRadius, 1e-5);
    EXPECT_NEAR(h->GetBallPosition(1).y, -1, 1e-5);
    EXPECT_NEAR(h->PendingPoint().x, 3 - 18 * kRadius, 1e-5);
    EXPECT_NEAR(h->PendingPoint().y, -0.5f, 1e-5);
}

TEST_F(HolderTest, InitStacksAndPlacesTheBallsOnce) {
    auto* h = MakeHolder({4, 5, 6}, {2, 1, 0});
    ASSERT_EQ(h->Balls().size(), 3u);
    EXPECT_TRUE(h->Initialized());
    EXPECT_EQ(h->TopBall()->GroupId(), 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(h->Balls()[std::size_t(k)]->GroupId(), 4 + k);
        EXPECT_EQ(h->Balls()[std::size_t(k)]->transform().Position(),
                  eng::Vec3(2, 1 + (2 * k + 1) * kRadius, 0));
    }
    // A holder takes its balls once: a second Init leaves the first three in place.
    h->Init({MakeBall(1)});
    EXPECT_EQ(h->Balls().size(), 3u);
}

struct CompletionCase {
    std::vector<int> balls;
    bool completed;
};

// A holder has room for four. Three of one colour are not enough, and one odd ball spoils a full
// holder whether it lies at the bottom or in the middle.
TEST_F(HolderTest, CompletedOnlyWhenFullOfOneColour) {
    for (const auto& c : {CompletionCase{{2, 2, 2, 2}, true}, CompletionCase{{2, 2, 2}, false},
                          CompletionCase{{2, 2, 3, 2}, false}, CompletionCase{{3, 2, 2, 2}, false},
                          CompletionCase{{}, false}}) {
        auto* h = MakeHolder(c.balls);
        EXPECT_EQ(h->IsCompleted(), c.completed) << ::testing::PrintToString(c.balls);
        EXPECT_EQ(h->IsFull(), c.balls.size() >= 4u);
    }
}

// Asking for the state the holder is already in is ignored, so two lifts make one pop. Lowering is
// a real change and makes the second.
TEST_F(HolderTest, LiftingTwiceLiftsOnceWithOneSound) {
    auto* h = MakeHolder({1, 2});
    h->SetIsPending(true);
    h->SetIsPending(true);
    Step(30);
    EXPECT_TRUE(h->IsPending());
    EXPECT_EQ(h->PendingBall(), h->TopBall());
    EXPECT_EQ(At(h->TopBall()), h->PendingPoint());
    EXPECT_EQ(Played("pop"), 1);

    h->SetIsPending(false);
    Step(30);
    EXPECT_EQ(At(h->TopBall()), h->GetBallPosition(1));
    EXPECT_EQ(h->PendingBall(), nullptr);
    EXPECT_EQ(Played("pop"), 2);
}

TEST_F(HolderTest, EmptyHolderIsNeverSelected) {
    auto* h = MakeHolder({});
    h->SetIsPending(true);
    EXPECT_FALSE(h->IsPending());
    EXPECT_EQ(Played("pop"), 0);
}

// The ball leaves without being lowered first, so the only pop is the one from the lift. Removing
// from an empty holder throws.
TEST_F(HolderTest, RemovingTheLiftedBallClearsTheSelectionSilently) {
    auto* h = MakeHolder({1, 2});
    h->SetIsPending(true);
    Ball* top = h->TopBall();
    EXPECT_EQ(h->RemoveTopBall(), top);
    EXPECT_FALSE(h->IsPending());
    EXPECT_EQ(h->PendingBall(), nullptr);
    EXPECT_EQ(h->Balls().size(), 1u);
    EXPECT_EQ(Played("pop"), 1);
    EXPECT_THROW(MakeHolder({})->RemoveTopBall(), eng::InvalidOperationException);
}

TEST_F(HolderTest, DropRisesAboveTheReceiverThenFallsStraightIntoItsSlot) {
    auto* from = MakeHolder({1, 2}, {-2, 0, 0});
    auto* to = MakeHolder({2}, {2, 0, 0});
    from->SetIsPending(true);
    Step(30);
    // The turning point of the path lies above the receiver's own hover point. It is computed
    // before the move, as is the slot: the receiver has one ball, so the newcomer takes slot 1.
    const eng::Vec2 over = to->PendingPoint() + eng::Vec2{0, Holder::kDropRaise};
    const eng::Vec2 slot = to->GetBallPosition(1);

    Ball* ball = from->RemoveTopBall();
    to->Move(ball);
    EXPECT_EQ(Played("put"), 1);
    // The receiver owns the ball in its stack from the call on, before it has moved a frame, and
    // the sound plays then too.
    EXPECT_EQ(to->TopBall(), ball);
    std::vector<eng::Vec2> path;
    for (int i = 0; i < 20; ++i) {
        Step();
        path.push_back(At(ball));
    }
    // The first leg ends exactly over the receiver and the second begins in the same frame,
    // so the first frame straight above it has already fallen the first step of the ease.
    std::size_t above = 0;
    while (above < path.size() && path[above].x != over.x) ++above;
    ASSERT_LT(above, path.size());
    // One step of the fall covers a fifth of the way: a drop from 10 to 5 would read 9 here.
    EXPECT_NEAR(path[above].y, over.y + (slot.y - over.y) * 0.2f, 1e-4);
    for (std::size_t i = above; i < path.size(); ++i) EXPECT_EQ(path[i].x, over.x);
    for (std::size_t i = 0; i < above; ++i) EXPECT_LT(path[i].x, over.x);
    EXPECT_EQ(path.back(), slot);
}

// The lifted 4 has to return to slot 1 while the newcomer goes to slot 2. If the selection
// survived the drop, the 4 would be left hovering.
TEST_F(HolderTest, DropOntoASelectedHolderLowersItsBallFirst) {
    auto* from = MakeHolder({1}, {-2, 0, 0});
    auto* to = MakeHolder({3, 4}, {2, 0, 0});
    to->SetIsPending(true);
    Step(30);
    to->Move(from->RemoveTopBall());
    Step(30);
    EXPECT_FALSE(to->IsPending());
    EXPECT_EQ(At(to->Balls()[1].Get()), to->GetBallPosition(1));
    EXPECT_EQ(At(to->Balls()[2].Get()), to->GetBallPosition(2));
}

TEST_F(HolderTest, CompletingDropSparklesAboveTheHolderAfterAMoment) {
    MakeBoard({});  // brings the game screen with its holder effect
    auto* from = MakeHolder({2}, {-2, 0, 0});
    auto* to = MakeHolder({2, 2, 2}, {2, -1, 0});
    to->Move(from->RemoveTopBall());
    EXPECT_EQ(Roots("HolderEffect"), 0);
    // The effect is delayed, so there is none right after the move. Thirteen frames at 60 per
    // second are 0.217 s, just past the delay.
    Step(13);  // 0.2 s
    ASSERT_EQ(Roots("HolderEffect"), 1);
    auto* fx = World().Find("HolderEffect");
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_NEAR(fx->transform().Position().x, 2, 1e-5);
    // 3.5 units above the holder's origin at y = -1.
    EXPECT_NEAR(fx->transform().Position().y, 2.5f, 1e-5);
    Step(121);  // two seconds later it is gone
    EXPECT_EQ(Roots("HolderEffect"), 0);
}

struct LookCase {
    int skin, shown;
};

// There are three looks and the skin number wraps by remainder: 5 shows look 2 and 4 shows look 1.
// The skin is set before the holder is made, because the look is chosen while it is being built.
TEST_F(HolderTest, ShowsTheLookOfTheSelectedSkinWrappingRound) {
    for (auto c : {LookCase{0, 0}, LookCase{2, 2}, LookCase{5, 2}, LookCase{4, 1}}) {
        ResourceManager::SetContainer(c.skin);
        auto* h = MakeHolder({1});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h->holders[std::size_t(i)]->ActiveSelf(), i == c.shown)
                << "skin " << c.skin << " look " << i;
    }
}

// Repositioning puts the balls in their slots at the new place without clearing the selection, so
// the top ball rests in slot 1 while the holder is still pending.
TEST_F(HolderTest, RepositionSnapsBallsAndChoosesTheLookAgain) {
    auto* h = MakeHolder({1, 2});
    h->SetIsPending(true);
    Step(3);  // the lift is still under way
    ResourceManager::SetContainer(1);
    h->transform().SetPosition({4, 2, 0});
    h->HolderReposition();
    // Enough frames for the interrupted lift to have finished. Were it still running, it would
    // have carried the ball off to the hover point by now.
    Step(30);
    EXPECT_TRUE(h->IsPending());
    EXPECT_EQ(At(h->Balls()[1].Get()), h->GetBallPosition(1));
    EXPECT_TRUE(h->holders[1]->ActiveSelf());
    EXPECT_FALSE(h->holders[0]->ActiveSelf());
}

}  // namespace
