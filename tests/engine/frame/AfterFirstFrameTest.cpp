/*
 * Tests the queue for work put off until the first frame is over. Queued work and a component's
 * Update write to the same list, which shows their order. Work queued before the second frame runs
 * at its start, ahead of the updates; after that, new work runs at once.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_seen;

// Notes each frame it updates in, so the order against the queued work shows.
struct FrameNoter : eng::Component {
    void Update() override {
        g_seen.push_back("update " +
                         std::to_string(eng::App::Current().GetWorld().Timing().frameCount));
    }
};

class AfterFirstFrameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is shared by the tests, so notes from an earlier one must go.
        g_seen.clear();
        eng::GameObject::Create("noter")->AddComponent<FrameNoter>();
    }
};

TEST_F(AfterFirstFrameTest, WorkQueuedBeforeTheFirstFrameRunsAtTheStartOfTheSecondThenAtOnce) {
    App().AfterFirstFrame([] { g_seen.push_back("before start"); });
    Step();
    // Queued while the first frame is under way: still after that frame.
    App().AfterFirstFrame([] { g_seen.push_back("during first"); });
    Step(2);
    // No Step follows, so "later" appears only if the call itself runs the work.
    App().AfterFirstFrame([] { g_seen.push_back("later"); });
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update 1", "before start", "during first",
                                                "update 2", "update 3", "later"}));
}

TEST_F(AfterFirstFrameTest, WorkThatThrowsEndsTheSecondFrameStepAndTheRestRunsAtTheNext) {
    int thrown = 0;
    App().AfterFirstFrame([&thrown] {
        ++thrown;
        throw std::runtime_error("easy.json: no levels");
    });
    App().AfterFirstFrame([] { g_seen.push_back("after the failure"); });
    Step();
    EXPECT_THROW(
        {
            try {
                Step();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "easy.json: no levels");
                // Passed on so that EXPECT_THROW sees it too; the inner catch is there only to
                // check the message.
                throw;
            }
        },
        std::runtime_error);
    // The failing frame never got to its objects.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update 1"}));
    // The failed item must have left the queue, or it would throw again here. The update is still
    // numbered 2, so the broken-off frame was not counted.
    Step();
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update 1", "after the failure", "update 2"}));
}

}  // namespace
