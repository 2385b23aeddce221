#include "game/ads/LocalRewardedVideo.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ads/VideoOverlay.h"

/// Ticks its service once per frame. Update runs whatever the time scale, so a video plays
/// on while the game is frozen.
class LocalRewardedVideoPump : public eng::Component {
public:
    LocalRewardedVideo* owner = nullptr;  // cleared when the service goes first

protected:
    void Update() override {
        if (owner) owner->Tick();
    }
};

namespace {

// Codes in the range mediation services use for "nothing to show".
constexpr int kNoVideoReady = 509;
constexpr int kAlreadyShowing = 510;

std::string AuctionId() {
    auto& gen = eng::Random::Generator();
    unsigned long long a = gen(), b = gen();
    char text[40];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32,
                  (a >> 16) & 0xffff, a & 0xffff, b >> 48, b & 0xffffffffffffULL);
    return text;
}

}  // namespace

LocalRewardedVideo::LocalRewardedVideo() : LocalRewardedVideo(Settings{}) {}
LocalRewardedVideo::LocalRewardedVideo(Settings settings) : settings_(std::move(settings)) {}

LocalRewardedVideo::~LocalRewardedVideo() {
    if (auto* pump = pump_.Get()) {
        pump->owner = nullptr;
        eng::Destroy(pump->gameObject());
    }
}

void LocalRewardedVideo::EnsurePump() {
    if (pump_) return;
    auto* go = eng::GameObject::Create("LocalRewardedVideo");
    go->DontDestroyOnLoad();
    auto* pump = go->AddComponent<LocalRewardedVideoPump>();
    pump->owner = this;
    pump_ = pump;
}

void LocalRewardedVideo::Init(const AppKey&) {
    // The desktop stand-in has no account: whatever key the manager was given is not needed
    // here, and its absence is the normal case, not something to warn about.
    initialized_ = true;
    EnsurePump();
    eng::Log::Info("local video service started");
}

void LocalRewardedVideo::LoadRewardedVideo() {
    EnsurePump();
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    loadStartedAt_ = eng::Time::RealtimeSinceStartup();
}

void LocalRewardedVideo::ShowRewardedVideo() {
    EnsurePump();
    if (state_ != State::Ready) {
        AdError error = state_ == State::Showing
                            ? AdError{kAlreadyShowing, "a video is already showing"}
                            : AdError{kNoVideoReady, "no video is ready"};
        Queue([this, error] { ShowFailed.Raise(error, std::nullopt); });
        return;
    }
    state_ = State::Showing;
    lifetimeRevenue_ += current_.revenue.value_or(0);
    current_.lifetimeRevenue = lifetimeRevenue_;
    showFrame_ = eng::Time::FrameCount();
    playback_.Begin(settings_.videoSeconds);

    if (!overlay_) {
        auto* overlay = VideoOverlay::Build(pump_->gameObject());
        eng::Handle<LocalRewardedVideoPump> pump = pump_;
        overlay->CloseButton().onClick.AddPersistentListener([pump] {
            if (auto* p = pump.Get(); p && p->owner) p->owner->CloseVideo();
        });
        overlay->VideoButton().onClick.AddPersistentListener([pump] {
            if (auto* p = pump.Get(); p && p->owner) p->owner->ClickVideo();
        });
        overlay_ = overlay;
    }
    overlay_->Present(playback_);
    overlay_->gameObject()->SetActive(true);
    Queue([this, shown = OptionalImpression(current_)] { VideoOpened.Raise(shown); });
}

void LocalRewardedVideo::CloseVideo() {
    if (state_ == State::Showing && playback_.Close()) FinishShow();
}

void LocalRewardedVideo::ClickVideo() {
    if (state_ != State::Showing) return;
    PlacementInfo placement = Placement();
    Queue([this, placement, shown = OptionalImpression(current_)] {
        VideoClicked.Raise(placement, shown);
    });
}

PlacementInfo LocalRewardedVideo::Placement() {
    return {kPlacementName, "Reward", 1};
}

void LocalRewardedVideo::Tick() {
    AdvanceLoading();
    AdvancePlayback();
    DeliverQueued();
}

void LocalRewardedVideo::AdvanceLoading() {
    if (state_ != State::Loading) return;
    if (eng::Time::RealtimeSinceStartup() - loadStartedAt_ < settings_.loadSeconds) return;
    if (settings_.networkStatus() != eng::NetworkReachability::None) {
        state_ = State::Ready;
        current_ = NewImpression();
        offlineReported_ = false;
        Queue([this, loaded = OptionalImpression(current_)] { VideoAvailable.Raise(loaded); });
        return;
    }
    state_ = State::Idle;
    // Offline, the game asks again after every notice; one log line per spell is enough.
    if (!offlineReported_) eng::Log::Info("local video service: no network, no video");
    offlineReported_ = true;
    Queue([this] { VideoUnavailable.Raise(); });
}

void LocalRewardedVideo::AdvancePlayback() {
    // The frame that opened the video has not been watched yet.
    if (state_ != State::Showing || eng::Time::FrameCount() <= showFrame_) return;
    if (playback_.Advance(eng::Time::UnscaledDeltaTime())) {
        Queue([this, placement = Placement(), shown = OptionalImpression(current_)] {
            RewardEarned.Raise(placement, shown);
        });
        FinishShow();
        return;
    }
    if (auto* overlay = overlay_.Get()) overlay->Present(playback_);
}

void LocalRewardedVideo::FinishShow() {
    Queue([this, shown = OptionalImpression(current_)] { VideoClosed.Raise(shown); });
    if (auto* overlay = overlay_.Get()) overlay->gameObject()->SetActive(false);
    state_ = State::Idle;
    // Like a mediation service, it fetches the next video as soon as one has been used up.
    LoadRewardedVideo();
}

void LocalRewardedVideo::DeliverQueued() {
    // Events raised by the handlers themselves wait for the next frame.
    auto batch = std::move(queue_);
    queue_.clear();
    for (auto& raise : batch) raise();
}

ImpressionData LocalRewardedVideo::NewImpression() {
    ImpressionData d;
    d.auctionId = AuctionId();
    d.adUnit = "rewarded_video";
    d.adNetwork = "local";
    d.instanceName = "Local house video";
    d.instanceId = std::to_string(++serial_);
    d.country = "ZZ";  // unknown region
    d.precision = "estimated";
    d.revenue = settings_.revenuePerVideo;
    d.lifetimeRevenue = lifetimeRevenue_;
    return d;
}
