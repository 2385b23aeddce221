/*
 * Runs the desktop rewarded-video service frame by frame and checks the order of the events it
 * raises, from load to reward or close. The fixture builds a service whose network status follows
 * a flag and subscribes a journal to its events; a test loads, steps, shows and then compares the
 * journal with the expected list. Calls change the state at once, while their events come with a
 * later step, so a check for an event needs a step before it. The last test puts the service under
 * an AdsManager and follows one request to its granted reward.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/ads/LocalRewardedVideo.h"
#include "game/ads/VideoOverlay.h"
#include "game/progress/GameManagerCounters.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace {

using Korvane::GameManagerCounters;
using State = LocalRewardedVideo::State;

constexpr double kFrame = 1.0 / 60;

/// The desktop service with a network switch the test holds, and a journal of its events.
class LocalRewardedVideoTest : public EngineTest {
protected:
    std::unique_ptr<LocalRewardedVideo> Make(double videoSeconds = 5.0) {
        LocalRewardedVideo::Settings s;
        s.videoSeconds = videoSeconds;
        // Reads the flag at the time of asking, so a test can change the network after the service
        // is made. It points at the fixture, so the service must not outlive the test.
        s.networkStatus = [this] {
            return online ? eng::NetworkReachability::LocalNetwork : eng::NetworkReachability::None;
        };
        auto video = std::make_unique<LocalRewardedVideo>(s);
        Listen(*video);
        return video;
    }
    void Listen(LocalRewardedVideo& v) {
        v.VideoOpened.Subscribe([this](const OptionalImpression& i) { Note("opened", i); });
        v.VideoClosed.Subscribe([this](const OptionalImpression& i) { Note("closed", i); });
        v.VideoAvailable.Subscribe([this](const OptionalImpression& i) { Note("available", i); });
        // This event carries no impression; an empty one is noted in its place to keep the two
        // journals in step.
        v.VideoUnavailable.Subscribe([this] { Note("unavailable", std::nullopt); });
        v.ShowFailed.Subscribe(
            [this](const AdError&, const OptionalImpression& i) { Note("show failed", i); });
        // Only a reward adds a placement, so this list is shorter than the events and does not
        // share their indexes.
        v.RewardEarned.Subscribe([this](const PlacementInfo& p, const OptionalImpression& i) {
            placements.push_back(p.placementName);
            Note("rewarded", i);
        });
        v.VideoClicked.Subscribe(
            [this](const PlacementInfo&, const OptionalImpression& i) { Note("clicked", i); });
    }
    // Both lists grow together, so impressions[n] belongs to events[n]. A test that clears just
    // the events gives up that pairing.
    void Note(const char* what, const OptionalImpression& i) {
        events.push_back(what);
        impressions.push_back(i);
    }
    /// Loads and steps until the outcome has been delivered.
    void LoadAndWait(LocalRewardedVideo& v) {
        // 80 frames are 1.33 s, which is past the load time of about one second.
        v.LoadRewardedVideo();
        Step(80);
    }
    /// Taps the overlay's close button where it is on the screen.
    void TapClose(LocalRewardedVideo& v) {
        // The tap goes to the centre of the button's screen rectangle, so a button that is hidden,
        // misplaced or covered fails the test, which calling its handler would not show.
        auto r = v.Overlay()->CloseButton().gameObject()->GetComponent<eng::ui::RectTransform>();
        auto rect = r->ScreenRect();
        TapScreen({rect.x + rect.w / 2, rect.y + rect.h / 2});
    }

    bool online = true;
    std::vector<std::string> events;
    std::vector<OptionalImpression> impressions;
    std::vector<std::string> placements;
};

TEST_F(LocalRewardedVideoTest, AVideoIsReadyAboutASecondAfterTheLoadWhileOnline) {
    auto video = Make();
    video->Init(AppKey("key"));
    video->LoadRewardedVideo();
    EXPECT_EQ(video->GetState(), State::Loading);
    // The checks at 50 and 65 frames bracket the second, so the exact frame on which the load ends
    // may shift a little without breaking the test.
    Step(50);  // 0.83 s
    EXPECT_FALSE(video->IsRewardedVideoAvailable());
    Step(15);  // 1.08 s
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
    // One more second shows that readiness is announced once and not again on later frames.
    Step(60);
    ASSERT_EQ(events, std::vector<std::string>{"available"});
    ASSERT_TRUE(impressions[0]);
    EXPECT_FALSE(impressions[0]->auctionId.empty());
    EXPECT_EQ(impressions[0]->adUnit, "rewarded_video");

    video->LoadRewardedVideo();  // one is ready: nothing more to load
    Step(120);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LocalRewardedVideoTest, OfflineEveryLoadEndsWithNoVideo) {
    online = false;
    auto video = Make();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        LoadAndWait(*video);
        EXPECT_FALSE(video->IsRewardedVideoAvailable());
        // After a failed load the service rests until it is asked again, so each of the two calls
        // adds exactly one notice.
        EXPECT_EQ(video->GetState(), State::Idle);
        EXPECT_EQ(events, std::vector<std::string>(attempt, "unavailable"));
    }
    online = true;
    LoadAndWait(*video);
    EXPECT_TRUE(video->IsRewardedVideoAvailable());
}

TEST_F(LocalRewardedVideoTest, EventsArriveFromTheFrameLoopNeverInsideTheCall) {
    auto video = Make();
    video->ShowRewardedVideo();  // nothing is ready
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"show failed"});

    LoadAndWait(*video);
    // Drops the earlier failure and the load's notice, so that the checks below see just what this
    // show raises.
    events.clear();
    video->ShowRewardedVideo();
    EXPECT_TRUE(events.empty());
    // The overlay is up as soon as the call returns, a step before the opened event.
    EXPECT_TRUE(video->Overlay()->gameObject()->ActiveSelf());
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    video->ShowRewardedVideo();  // already showing
    EXPECT_EQ(events.size(), 1u);
    // A show during a show is refused, and the refusal too arrives a step later.
    Step();
    EXPECT_EQ(events.back(), "show failed");
}

// The video length is a setting; the reward comes only once all of it has been watched.
TEST_F(LocalRewardedVideoTest, WatchingToTheEndEarnsTheRewardThenCloses) {
    for (double seconds : {5.0, 2.0}) {
        SCOPED_TRACE(seconds);
        events.clear();
        // The length is fixed when the service is made, so each pass needs a new one.
        auto video = Make(seconds);
        LoadAndWait(*video);
        video->ShowRewardedVideo();
        Step();
        // One frame in, 4.98 s of 5 are left and the text still says 5: the countdown rounds up.
        EXPECT_EQ(video->Overlay()->Countdown().GetText(),
                  "Reward in " + std::to_string(int(seconds)));
        // For 5 seconds this makes 1 + 290 = 291 frames, or 4.85 s: still playing, with the last
        // second on the countdown. The 12 steps below reach frame 303, just past the end at 300.
        Step(int(seconds * 60) - 10);
        EXPECT_EQ(video->GetState(), State::Showing);
        EXPECT_EQ(video->Overlay()->Countdown().GetText(), "Reward in 1");
        Step(12);
        EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "rewarded", "closed"}));
        EXPECT_FALSE(video->Overlay()->gameObject()->ActiveSelf());
        EXPECT_EQ(placements.back(), LocalRewardedVideo::kPlacementName);
    }
}

TEST_F(LocalRewardedVideoTest, TheCloseButtonEndsTheVideoWithoutAReward) {
    auto video = Make();
    LoadAndWait(*video);
    video->ShowRewardedVideo();
    // Two seconds into a five-second video, so the close comes well before the reward is due.
    Step(120);
    TapClose(*video);
    EXPECT_EQ(video->Playback().GetOutcome(), VideoPlayback::Outcome::ClosedEarly);
    // Ten seconds take the closed video past the point where it would have paid, and leave time
    // for the next load.
    Step(600);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "closed", "available"}))
        << "no reward, and the next video loads by itself";
    EXPECT_FALSE(video->Overlay()->gameObject()->ActiveSelf());
}

TEST_F(LocalRewardedVideoTest, TheVideoPlaysInRealTimeWhileTheGameIsFrozen) {
    auto video = Make();
    // Set before the load, so loading has to run in real time as well as playback.
    eng::Time::SetTimeScale(0);
    LoadAndWait(*video);
    video->ShowRewardedVideo();
    // Six seconds cover the five-second video but stop before the next one is announced, which
    // would add a fifth event.
    Step(6 * 60);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "opened", "rewarded", "closed"}));
}

TEST_F(LocalRewardedVideoTest, ImpressionsCarryRevenueAndAGrowingLifetimeFigure) {
    auto video = Make(1.0);
    for (int i = 0; i < 2; ++i) {
        LoadAndWait(*video);
        video->ShowRewardedVideo();
        Step(90);
    }
    std::vector<ImpressionData> rewarded;
    // The indexes match here because this test never clears the events.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i] == "rewarded") rewarded.push_back(*impressions[i]);
    ASSERT_EQ(rewarded.size(), 2u);
    for (const auto& d : rewarded) {
        ASSERT_TRUE(d.revenue && d.lifetimeRevenue);
        EXPECT_GT(*d.revenue, 0);
        EXPECT_FALSE(d.instanceId.empty());
        EXPECT_FALSE(d.adNetwork.empty());
    }
    EXPECT_NE(rewarded[0].auctionId, rewarded[1].auctionId);
    // The lifetime figure starts from nothing and includes the current view: revenues of 0.01 and
    // 0.02 would give 0.01 and then 0.03.
    EXPECT_DOUBLE_EQ(*rewarded[0].lifetimeRevenue, *rewarded[0].revenue);
    EXPECT_DOUBLE_EQ(*rewarded[1].lifetimeRevenue, *rewarded[0].revenue + *rewarded[1].revenue);
}

// The whole road on the desktop service: start-up load, a request, the video watched.
TEST_F(LocalRewardedVideoTest, AManagerOverTheLocalServiceGrantsAWatchedVideo) {
    PrefManager::Set(keys::SharePlayData, true);
    LocalRewardedVideo::Settings s;
    s.networkStatus = [] { return eng::NetworkReachability::LocalNetwork; };
    auto video = std::make_unique<LocalRewardedVideo>(s);
    // Taken before ownership moves to the manager; this pointer and the one to the attribution
    // service are good only while the manager keeps its services.
    LocalRewardedVideo* local = video.get();
    AdsManager::Services services;
    services.video = std::move(video);
    services.analytics = std::make_unique<ScriptedAnalytics>();
    auto attribution = std::make_unique<ScriptedAttribution>();
    ScriptedAttribution* reports = attribution.get();
    services.attribution = std::move(attribution);
    auto* manager =
        eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>(std::move(services));

    std::vector<bool> outcomes;
    // The start-up wait and the load take about a second each, some 120 frames, so 300 leaves
    // room.
    ASSERT_TRUE(StepUntil([&] { return manager->HasRewardedVideo(); }, 300));
    // The desktop service needs no application key, so a start without one is quiet.
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "local video service started"), 1);
    for (const auto& [level, line] : LogLines()) EXPECT_LT(level, eng::LogLevel::Warning) << line;
    manager->Rewarded([&](bool v) { outcomes.push_back(v); });
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }, 600));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(GameManagerCounters::RewardedCount(), 1);
    ASSERT_EQ(reports->revenues.size(), 1u);
    // On a first view the lifetime figure equals the revenue, so the stored LTV can be compared
    // with the reported revenue; the cast matches the precision it is stored in.
    EXPECT_FLOAT_EQ(GameManagerCounters::LTV_Revenue(), float(reports->revenues[0].revenue));
    EXPECT_EQ(local->GetState(), State::Loading) << "the next video is on its way";
}

}  // namespace
