/*
 * Drives the ads manager with scripted services and checks what a reward callback hears, what gets
 * counted and how many loads are asked for. SetUp installs a fresh set of services; a test then
 * passes a recording callback to Rewarded, raises video events by hand and reads the recorded
 * calls. Time moves by stepped frames, 60 to the second, so waits are tested by counting steps.
 * The counters and the pending callback carry over between the passes of a loop inside one test,
 * which is why many checks compare with a number read just before.
 */
#include <stdexcept>
#include <string>
#include <vector>
#include "game/ui/ScreenToast.h"

#include "game/progress/GameManagerCounters.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace {

using Korvane::GameManagerCounters;

/// Every value a reward callback received, in order.
struct Outcomes {
    // One entry per call, so a test can tell no answer (empty) from a no ({false}) and can see a
    // repeated one.
    std::vector<bool> values;
    // The returned function points at this object, so an Outcomes must stay alive and in place for
    // as long as the manager may still call it.
    AdsManager::RewardCallback Callback() {
        return [this](bool v) { values.push_back(v); };
    }
};

class AdsManagerRewardedTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ads = ScriptedAds::Install();
    }
    /// Past the first frame and the one-second wait: the start-up load has been asked for.
    void StartUp() { Step(61); }

    ScriptedAds ads;
};

TEST_F(AdsManagerRewardedTest, StartsTheServicesOnItsFirstFrameAndLoadsOneSecondLater) {
    // Set before any frame runs, because the first frame hands the key to the video service.
    ads.manager->adServiceKey = AppKey("k-123");
    EXPECT_EQ(ads.analytics->initializations, 0);
    EXPECT_TRUE(ads.video->initKeys.empty());

    Step();
    EXPECT_EQ(LogCount(eng::LogLevel::Debug, "Tracking status received new scene: 3"), 1);
    EXPECT_EQ(ads.analytics->initializations, 1);
    EXPECT_EQ(ads.video->initKeys, std::vector<std::string>{"k-123"});
    EXPECT_EQ(ads.video->loadRequests, 0);

    Step(58);  // 59 frames: just short of one second of game time
    EXPECT_EQ(ads.video->loadRequests, 0);
    // 61 frames in all, one past the 60 that make a second, so the check does not hang on which
    // side of the exact boundary the wait ends.
    Step(2);
    EXPECT_EQ(ads.video->loadRequests, 1);
    Step(300);
    EXPECT_EQ(ads.video->loadRequests, 1) << "the start-up wait loads once";
    EXPECT_EQ(ads.analytics->initializations, 1);
    EXPECT_EQ(ads.video->initKeys.size(), 1u);
}

TEST_F(AdsManagerRewardedTest, TheFirstLoadWaitsWhileGameTimeIsFrozen) {
    Step();
    // Frames go on while game time stands still. The 600 steps would be ten seconds by the clock,
    // yet they bring the load no nearer, so the wait counts scaled time.
    eng::Time::SetTimeScale(0);
    Step(600);
    EXPECT_EQ(ads.video->loadRequests, 0);
    eng::Time::SetTimeScale(1);
    Step(61);
    EXPECT_EQ(ads.video->loadRequests, 1);
}

// No video, before the start-up load and after it: no at once, then one load.
TEST_F(AdsManagerRewardedTest, RewardedWithNoVideoAnswersNoBeforeItReturnsAndLoadsOnce) {
    // The first pass asks after one frame, before the start-up load; the second steps 61 more, 62
    // in all, so that load has already run.
    for (int frames : {1, 61}) {
        SCOPED_TRACE(frames);
        Step(frames);
        // Read after the steps, so the start-up load is not taken for the one the request causes.
        int loadsBefore = ads.video->loadRequests;
        Outcomes outcomes;
        ads.manager->Rewarded(outcomes.Callback());
        // No step comes between the request and this check, so the no must be given inside
        // Rewarded itself.
        EXPECT_EQ(outcomes.values, std::vector<bool>{false});
        EXPECT_EQ(ads.video->loadRequests, loadsBefore + 1);
        EXPECT_EQ(ads.video->showRequests, 0);
        EXPECT_EQ(GameManagerCounters::RewardedCount(), 0);
    }
}

TEST_F(AdsManagerRewardedTest, AReadyVideoIsShownAndOnlyTheRewardAnswersYes) {
    StartUp();
    ads.video->available = true;
    Outcomes outcomes;
    ads.manager->Rewarded(outcomes.Callback());
    EXPECT_EQ(ads.video->showRequests, 1);
    EXPECT_TRUE(outcomes.values.empty()) << "the outcome comes with the events";

    ads.video->Open();
    EXPECT_TRUE(outcomes.values.empty());
    // Read after the opening, so the one extra load below can only come from the reward.
    int loads = ads.video->loadRequests;
    ads.video->EarnReward();
    EXPECT_EQ(outcomes.values, std::vector<bool>{true});
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 1);
    EXPECT_EQ(ads.video->loadRequests, loads + 1);
    ads.video->Close();
    // Still a single entry: closing after the reward must not add a no.
    EXPECT_EQ(outcomes.values, std::vector<bool>{true});
}

TEST_F(AdsManagerRewardedTest, ClosingEarlyAnswersNothingAndCountsNothing) {
    StartUp();
    ads.video->available = true;
    Outcomes outcomes;
    ads.manager->Rewarded(outcomes.Callback());
    // Read once the video has been asked for: opening, closing and clicking must all leave this
    // number alone.
    int loads = ads.video->loadRequests;
    ads.video->Open();
    ads.video->Close();
    ads.video->Click();
    EXPECT_TRUE(outcomes.values.empty());
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 0);
    EXPECT_EQ(ads.video->loadRequests, loads);
}

// The player who closes the video early is told why nothing came; one watched to the end
// says nothing of the kind.
TEST_F(AdsManagerRewardedTest, ClosingEarlySaysToWatchToTheEnd) {
    auto* notices = eng::GameObject::Create("Notices");
    auto* toast = notices->AddComponent<ScreenToast>();
    toast->label = eng::GameObject::Create("Label", notices)->AddComponent<eng::ui::Text>();
    StartUp();
    struct Case {
        const char* name;
        bool toEnd;
        bool told;
    } cases[] = {{"to the end", true, false}, {"closed early", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Step(200);  // any earlier word has gone
        // A toast left over from an earlier pass would let the early close pass for the wrong
        // reason, so the test stops here.
        ASSERT_FALSE(toast->Showing());
        ads.video->available = true;
        Outcomes outcomes;
        ads.manager->Rewarded(outcomes.Callback());
        if (c.toEnd) {
            ads.video->WatchToEnd();
        } else {
            ads.video->Open();
            ads.video->Close();
        }
        EXPECT_EQ(toast->Showing(), c.told);
        if (c.told) {
            EXPECT_EQ(toast->Text(), "Watch to the end to get the reward");
        }
    }
}

// The second call replaces the first callback whether or not it found a video of its own.
TEST_F(AdsManagerRewardedTest, TwiceBeforeARewardOnlyTheSecondCallbackHearsIt) {
    struct Case {
        bool videoForSecondCall;
        std::vector<bool> second;
    };
    // With a video of its own the second callback hears just the reward, {true}. Without one it
    // gets its no at once, but it has already replaced the first, so the reward of the video shown
    // for the first call reaches it too: {false, true}.
    for (const Case& c : {Case{true, {true}}, Case{false, {false, true}}}) {
        SCOPED_TRACE(c.videoForSecondCall);
        Outcomes first, second;
        ads.video->available = true;
        ads.manager->Rewarded(first.Callback());
        ads.video->available = c.videoForSecondCall;
        ads.manager->Rewarded(second.Callback());
        ads.video->EarnReward();
        EXPECT_TRUE(first.values.empty());
        EXPECT_EQ(second.values, c.second);
        ads.manager->temp = nullptr;  // the next case starts without a pending callback
    }
}

TEST_F(AdsManagerRewardedTest, ARewardWithNoEarlierRequestStillCountsLoadsAndReports) {
    StartUp();
    int loads = ads.video->loadRequests;
    // The stored LTV rises by the second figure, from 0 to 0.05; the first figure, 0.02, does not
    // enter it.
    ads.video->EarnReward(ScriptedRewardedVideo::Impression(0.02, 0.05));
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 1);
    EXPECT_EQ(ads.video->loadRequests, loads + 1);
    ASSERT_EQ(ads.attribution->revenues.size(), 1u);
    EXPECT_FLOAT_EQ(GameManagerCounters::LTV_Revenue(), 0.05f);
    // Having nobody to tell is not a failure: the warning is kept for a callback that was called
    // and threw.
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "Reward not given"), 0);
}

// Both events of one video reach the same callback, in the order they arrive; and since the
// callback is never cleared, a later event reaches it once more.
TEST_F(AdsManagerRewardedTest, RewardAndShowFailedOnOneVideoBothReachTheSameCallback) {
    struct Case {
        bool rewardFirst;
        std::vector<bool> expected;
    };
    // Reward first gives true, then false for the failed show, then true for the later reward.
    // Failure first swaps the first two and ends the same way.
    for (const Case& c : {Case{true, {true, false, true}}, Case{false, {false, true, true}}}) {
        SCOPED_TRACE(c.rewardFirst);
        ads.video->available = true;
        Outcomes outcomes;
        ads.manager->Rewarded(outcomes.Callback());
        int loads = ads.video->loadRequests;
        if (c.rewardFirst) {
            ads.video->EarnReward();
            ads.video->FailShow();
        } else {
            ads.video->FailShow();
            ads.video->EarnReward();
        }
        EXPECT_EQ(ads.video->loadRequests, loads + 2) << "each event asks for the next video";
        ads.video->EarnReward();
        EXPECT_EQ(outcomes.values, c.expected);
    }
    // Two rewards in each of the two passes make 4; the failed shows add nothing, whichever came
    // first.
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 4);
}

TEST_F(AdsManagerRewardedTest, AFailingCallbackLogsRewardNotGivenAndSkipsOnlyTheLoad) {
    struct Case {
        const char* name;
        AdsManager::RewardCallback callback;
    };
    // The third case throws an int, which a handler for std::exception would let through, so the
    // manager has to catch everything. The second shows that using an empty handle throws as well
    // and ends in the same warning.
    const Case cases[] = {
        {"an error", [](bool) { throw std::runtime_error("panel gone"); }},
        {"a handle to a destroyed panel", [](bool) { (void)*eng::Handle<eng::GameObject>(); }},
        {"something not an error", [](bool) { throw 42; }},
    };
    // The stored count is not reset between the cases, so the expected number climbs with it: 1,
    // 2, 3.
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float ltvBefore = GameManagerCounters::LTV_Revenue();
        int logged = LogCount(eng::LogLevel::Warning, "Reward not given");
        ads.video->available = true;
        ads.manager->Rewarded(c.callback);
        int loads = ads.video->loadRequests;
        ads.video->EarnReward(ScriptedRewardedVideo::Impression(0.01, 0.25));
        EXPECT_EQ(GameManagerCounters::RewardedCount(), ++count) << "stored before the call";
        EXPECT_EQ(LogCount(eng::LogLevel::Warning, "Reward not given"), logged + 1);
        EXPECT_EQ(ads.video->loadRequests, loads) << "the load after the callback is skipped";
        EXPECT_FLOAT_EQ(GameManagerCounters::LTV_Revenue(), ltvBefore + 0.25f)
            << "the revenue report still runs";
    }
    EXPECT_EQ(ads.attribution->revenues.size(), 3u);
}

TEST_F(AdsManagerRewardedTest, EveryNoVideoNoticeAsksForOneLoad) {
    StartUp();
    int loads = ads.video->loadRequests;
    for (int i = 1; i <= 3; ++i) {
        // The scripted service answers none of these loads, so each notice must ask anew without
        // waiting for an earlier load to end.
        ads.video->MakeUnavailable();
        EXPECT_EQ(ads.video->loadRequests, loads + i);
    }
    // Good news asks for nothing: the count stays at three above the start.
    ads.video->MakeAvailable();
    EXPECT_EQ(ads.video->loadRequests, loads + 3);
}

TEST_F(AdsManagerRewardedTest, ActionCallBackCallsThePendingCallbackOnlyWhenThereIsOne) {
    ads.manager->ActionCallBack(true);  // nothing pending: nothing happens
    Outcomes outcomes;
    // With no video this answers no at once but leaves the callback pending. The two direct calls
    // then add true and false, which gives {false, true, false}.
    ads.manager->Rewarded(outcomes.Callback());
    ads.manager->ActionCallBack(true);
    ads.manager->ActionCallBack(false);
    EXPECT_EQ(outcomes.values, (std::vector<bool>{false, true, false}));
}

TEST_F(AdsManagerRewardedTest, ACallbackThatAsksAgainReplacesItselfSafely) {
    Outcomes second;
    int firstCalls = 0;
    // With no video the outer request calls this function at once, and the inner request replaces
    // it while it is still running. The replaced callback must therefore live until its own call
    // returns.
    ads.manager->Rewarded([&](bool) {
        if (++firstCalls == 1) ads.manager->Rewarded(second.Callback());
    });
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.values, std::vector<bool>{false});
    // The reward goes to the replacement alone, so the first count stays at 1.
    ads.video->EarnReward();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second.values, (std::vector<bool>{false, true}));
}

TEST_F(AdsManagerRewardedTest, ADisabledManagerHearsNoEventsAndReEnabledHearsEachOnce) {
    StartUp();
    ads.object->SetActive(false);
    // An event raised while the manager is disabled is lost, not kept for later.
    ads.video->EarnReward();
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 0);
    ads.object->SetActive(true);
    ads.video->EarnReward();
    // A count of 1 shows both that the missed reward was not replayed and that enabling again did
    // not subscribe twice.
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 1);
}

TEST_F(AdsManagerRewardedTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    StartUp();
    ScriptedAds second = ScriptedAds::Install("AdsManager (copy)");
    // A handle turns false once its object is destroyed, which is how the copy's removal is seen
    // below.
    eng::Handle<eng::GameObject> copy = second.object;
    EXPECT_EQ(AdsManager::Instance(), ads.manager);
    second.video->EarnReward();
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 0) << "the copy is not subscribed";
    // Two seconds would have been enough for the copy's own first frame and load wait; the single
    // tracking line shows that it never started.
    Step(120);
    EXPECT_FALSE(copy);
    EXPECT_EQ(AdsManager::Instance(), ads.manager);
    EXPECT_EQ(LogCount(eng::LogLevel::Debug, "Tracking status received new scene"), 1);
    EXPECT_EQ(ads.video->initKeys.size(), 1u);
}

TEST_F(AdsManagerRewardedTest, TheManagerSurvivesSceneLoads) {
    // The scene builds nothing, so a manager found after the load must be the one from before.
    eng::SceneManager::Register("Empty", [] {});
    StartUp();
    eng::SceneManager::LoadScene("Empty");
    Step();
    ASSERT_EQ(AdsManager::Instance(), ads.manager);
    ads.video->EarnReward();
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 1);
}

}  // namespace
