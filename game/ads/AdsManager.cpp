/*
 * Passes a panel's request for a rewarded video to the video service and brings the answer back
 * through one stored callback. Awake lets one manager claim the instance; enabling it subscribes
 * the handlers, and Start then starts analytics, if reports are allowed, and the video service,
 * with a first load requested one second later. From then on the service's events drive the flow:
 * a reward is counted and answers yes, a failed show answers no, and an early close only shows a
 * toast. The failure, reward and unavailable handlers ask for the next video. A separate routine
 * probes the internet connection.
 */
#include "game/ads/AdsManager.h"

#include <exception>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkStatus.h"
#include "engine/net/WebRequest.h"
#include "game/ads/LocalReportServices.h"
#include "game/ads/LocalRewardedVideo.h"
#include "game/progress/GameManagerCounters.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/ScreenToast.h"

using Korvane::GameManagerCounters;

AdsManager::Services AdsManager::Services::Desktop() {
    auto reports = std::make_shared<ReportFile>(ReportFile::ForCurrentApp());
    Services s;
    s.video = std::make_unique<LocalRewardedVideo>();
    s.analytics = std::make_unique<LocalAnalytics>(reports);
    s.attribution = std::make_unique<LocalAttribution>(reports);
    return s;
}

AdsManager::AdsManager() : AdsManager(Services::Desktop()) {}
AdsManager::AdsManager(Services services) : services_(std::move(services)) {
    // Tests the member, since the parameter has been moved from and is empty. Later code
    // dereferences all three services without a null test.
    if (!services_.video || !services_.analytics || !services_.attribution)
        throw eng::EngineError("AdsManager needs a video, an analytics and an attribution service");
}
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    AdsManager* current = instance_.Get();
    // A manager already being destroyed does not count as current, so its successor can claim the
    // instance.
    if (current && current != this && !current->IsDestroying()) {
        // Removed at the end of this frame, the engine's safe point; marked for destruction
        // right now, so it is never enabled, never started and never subscribed.
        eng::Destroy(gameObject());
        return;
    }
    primary_ = true;
    instance_ = this;
    gameObject()->DontDestroyOnLoad();
}

void AdsManager::OnEnable() {
    if (primary_) Subscribe();
}
void AdsManager::OnDisable() {
    Unsubscribe();
}
void AdsManager::OnDestroy() {
    Unsubscribe();
}

void AdsManager::Start() {
    if (!primary_) return;
    AuthorizationTrackingReceived(3);
}

void AdsManager::Subscribe() {
    // A second round would overwrite the seven tokens, leaving the first handlers impossible to
    // remove and each event handled twice.
    if (subscribed_) return;
    subscribed_ = true;
    auto& v = *services_.video;
    openedToken_ = v.VideoOpened.Subscribe(
        [this](const OptionalImpression& i) { RewardedVideoOnAdOpenedEvent(i); });
    closedToken_ = v.VideoClosed.Subscribe(
        [this](const OptionalImpression& i) { RewardedVideoOnAdClosedEvent(i); });
    availableToken_ = v.VideoAvailable.Subscribe(
        [this](const OptionalImpression& i) { RewardedVideoOnAdAvailable(i); });
    unavailableToken_ = v.VideoUnavailable.Subscribe([this] { RewardedVideoOnAdUnavailable(); });
    failedToken_ = v.ShowFailed.Subscribe([this](const AdError& e, const OptionalImpression& i) {
        RewardedVideoOnAdShowFailedEvent(e, i);
    });
    rewardedToken_ =
        v.RewardEarned.Subscribe([this](const PlacementInfo& p, const OptionalImpression& i) {
            RewardedVideoOnAdRewardedEvent(p, i);
        });
    clickedToken_ =
        v.VideoClicked.Subscribe([this](const PlacementInfo& p, const OptionalImpression& i) {
            RewardedVideoOnAdClickedEvent(p, i);
        });
}

void AdsManager::Unsubscribe() {
    // Disable and destroy both come here; the flag makes the second call do nothing. The handlers
    // capture this manager, so they must be gone before it is.
    if (!subscribed_) return;
    subscribed_ = false;
    auto& v = *services_.video;
    v.VideoOpened.Unsubscribe(openedToken_);
    v.VideoClosed.Unsubscribe(closedToken_);
    v.VideoAvailable.Unsubscribe(availableToken_);
    v.VideoUnavailable.Unsubscribe(unavailableToken_);
    v.ShowFailed.Unsubscribe(failedToken_);
    v.RewardEarned.Unsubscribe(rewardedToken_);
    v.VideoClicked.Unsubscribe(clickedToken_);
}

void AdsManager::AuthorizationTrackingReceived(int status) {
    eng::Log::Debug("Tracking status received new scene: ", status);
    // If the answer is no now, OnLevelCompleteEvent starts analytics later, once reports are
    // allowed. The status itself is only logged.
    if (ReportsAllowed()) StartAnalytics();
    InitAdService();
}

void AdsManager::StartAnalytics() {
    if (analyticsStarted_) return;
    analyticsStarted_ = true;
    services_.analytics->Initialize();
}

void AdsManager::InitAdService() {
    services_.video->Init(adServiceKey);
    StartCoroutine(RequestRewardedVideo());
}

eng::Routine AdsManager::RequestRewardedVideo() {
    // Scaled time on purpose: while the no-network screen freezes the game, nothing loads.
    co_await eng::WaitSeconds{1};
    services_.video->LoadRewardedVideo();
}

bool AdsManager::HasRewardedVideo() const {
    return services_.video->IsRewardedVideoAvailable();
}

void AdsManager::Rewarded(RewardCallback result) {
    // Stored before anything else, because ActionCallBack reads it: at once when no video is
    // ready, otherwise from the service's events.
    temp = std::move(result);
    if (HasRewardedVideo()) {
        services_.video->ShowRewardedVideo();
        return;
    }
    ActionCallBack(false);
    services_.video->LoadRewardedVideo();
}

void AdsManager::ActionCallBack(bool value) {
    if (!temp) return;
    // Called through a copy: the callback may call Rewarded and replace `temp` meanwhile.
    RewardCallback callback = temp;
    callback(value);
}

void AdsManager::InternetConnection(std::function<void(bool)> action) {
    if (probe_) StopCoroutine(probe_);  // its request is cancelled with it
    probe_ = StartCoroutine(CheckInternet(std::move(action)));
}

// `action` is taken by value because the routine outlives the call that started it; a reference
// could dangle once the request suspends.
eng::Routine AdsManager::CheckInternet(std::function<void(bool)> action) {
    auto request = eng::WebRequest::Get(internetProbeAddress);
    co_await request.SendWebRequest();
    // A route can exist without the internet behind it (a local network): both must hold.
    const bool online = request.Response().success && eng::NetworkStatus::IsReachable();
    if (action) action(online);
}

void AdsManager::RewardedVideoOnAdOpenedEvent(const OptionalImpression&) {
    showing_ = true;
    // Each show starts unpaid: opened, rewarded, closed gives no toast, while opened, closed gives
    // one.
    rewardedThisShow_ = false;
}

void AdsManager::RewardedVideoOnAdClosedEvent(const OptionalImpression&) {
    // The reward comes before the close; a video closed without one was left early.
    if (showing_ && !rewardedThisShow_)
        if (ScreenToast* toast = ScreenToast::Instance()) toast->Show(kClosedEarlyText);
    showing_ = false;
}
void AdsManager::RewardedVideoOnAdAvailable(const OptionalImpression&) {}
void AdsManager::RewardedVideoOnAdClickedEvent(const PlacementInfo&, const OptionalImpression&) {}

void AdsManager::RewardedVideoOnAdUnavailable() {
    // Offline this repeats: each notice starts another load, and the desktop service paces the
    // loop by waiting loadSeconds before its next notice.
    services_.video->LoadRewardedVideo();
}

void AdsManager::RewardedVideoOnAdShowFailedEvent(const AdError&, const OptionalImpression&) {
    ActionCallBack(false);
    services_.video->LoadRewardedVideo();
}

void AdsManager::RewardedVideoOnAdRewardedEvent(const PlacementInfo& placement,
                                                const OptionalImpression& impression) {
    // Exceptions stop here so that they do not reach the service's event delivery, where the close
    // event may still be queued behind this one. A failing callback skips the load below it, but
    // the desktop service has by then begun its next load itself.
    try {
        // The count is stored before the caller hears of the reward, so a callback that
        // fails cannot lose it.
        rewardedThisShow_ = true;
        GameManagerCounters::SetRewardedCount(GameManagerCounters::RewardedCount() + 1);
        ActionCallBack(true);
        services_.video->LoadRewardedVideo();
    } catch (const std::exception& e) {
        eng::Log::Warning("Reward not given");
        eng::Log::Info("reward handling failed: ", e.what());
    } catch (...) {
        eng::Log::Warning("Reward not given");
    }
    // Outside the try block, so the impression is still handled when the reward callback fails.
    if (impression) ImpressionSuccessEvent(impression, placement.placementName);
}
