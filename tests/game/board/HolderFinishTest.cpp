// The finish of a sorted tube on the game screen: it comes when the last ball lands, stays
// while the tube is sorted and still, and goes when a ball is lifted or taken back out.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/panels/GameScreenFixture.h"

namespace {

using HolderFinishTest = GameScreenTest;

Holder& HolderAt(int index) {
    return *LevelManager::Instance()->Holders().at(std::size_t(index));
}

int Played(const char* clip) {
    int n = 0;
    for (auto& p : eng::Audio::Recording()->History()) n += p.clip == clip;
    return n;
}

TEST_F(HolderFinishTest, ASortedTubeIsFinishedUntilItIsDisturbed) {
    // Tube 0 needs one more of its colour, which tube 1 holds on top; tube 2 starts sorted.
    PlayBoard({{1, 1, 1}, {3, 1}, {2, 2, 2, 2}, {3, 3, 3}}, 7);
    EXPECT_FALSE(HolderAt(0).Finished());
    EXPECT_FALSE(HolderAt(1).Finished());
    EXPECT_TRUE(HolderAt(2).Finished()) << "sorted from the start";
    const int chimes = Played("complete");

    TapHolder(1);
    EXPECT_FALSE(HolderAt(1).Finished());
    eng::Input::FeedPointerDown(HolderScreen(0));
    Step();
    eng::Input::FeedPointerUp(HolderScreen(0));
    Step();
    ASSERT_TRUE(HolderAt(0).IsCompleted());
    EXPECT_FALSE(HolderAt(0).Finished()) << "not before the ball has landed";
    ASSERT_TRUE(StepUntil([] { return HolderAt(0).Finished(); }, 60));
    Step(30);
    EXPECT_TRUE(HolderAt(0).Finished()) << "it stays";
    EXPECT_EQ(Played("complete"), chimes + 1) << "and chimes once";

    TapHolder(0);  // its top ball lifted: the tube is open again
    EXPECT_FALSE(HolderAt(0).Finished());
    TapHolder(0);  // put back
    ASSERT_TRUE(StepUntil([] { return HolderAt(0).Finished(); }, 60));

    Board().OnClickUndo();
    Step();
    EXPECT_FALSE(HolderAt(0).Finished()) << "the move taken back";
    ASSERT_TRUE(StepUntil(
        [] { return !HolderAt(1).Balls().empty() && HolderAt(1).Balls().size() == 2; }, 60));
    Step(30);
    EXPECT_FALSE(HolderAt(0).Finished());
    EXPECT_TRUE(HolderAt(2).Finished());
}

}  // namespace
