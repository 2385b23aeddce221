#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/net/NetworkStatus.h"
#include "game/ads/RewardedVideoService.h"
#include "game/ads/VideoPlayback.h"

class VideoOverlay;
class LocalRewardedVideoPump;

/// The desktop rewarded-video service. Loading takes about a second of real time and gives a
/// video only while the device reports a network; showing puts a full-screen "video" with a
/// countdown over the game. Watching it to the end earns the reward, the close button ends it
/// early without one. Everything runs from the frame loop (no thread): a small object of its
/// own ticks the service every frame, also while game time is frozen, and that tick is where
/// the queued events are delivered.
class LocalRewardedVideo : public RewardedVideoService {
public:
    struct Settings {
        double loadSeconds = 1.0;
        /// Length of a video in real seconds.
        double videoSeconds = 5.0;
        /// Revenue of one impression, in US dollars; every video earns the same.
        double revenuePerVideo = 0.012;
        std::function<eng::NetworkReachability()> networkStatus = &eng::NetworkStatus::Current;
    };
    enum class State { Idle, Loading, Ready, Showing };

    LocalRewardedVideo();
    explicit LocalRewardedVideo(Settings settings);
    ~LocalRewardedVideo() override;
    LocalRewardedVideo(const LocalRewardedVideo&) = delete;
    LocalRewardedVideo& operator=(const LocalRewardedVideo&) = delete;

    void Init(const AppKey& appKey) override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return state_ == State::Ready; }
    void ShowRewardedVideo() override;

    State GetState() const { return state_; }
    bool Initialized() const { return initialized_; }
    const VideoPlayback& Playback() const { return playback_; }
    /// The overlay while it exists (built on the first show).
    VideoOverlay* Overlay() const { return overlay_.Get(); }
    /// What the overlay's close button does.
    void CloseVideo();
    /// What a tap on the playing video does: the clicked event.
    void ClickVideo();

    /// The name of the one placement this service knows.
    static constexpr const char* kPlacementName = "DefaultRewardedVideo";

private:
    friend class LocalRewardedVideoPump;
    void Tick();
    void AdvanceLoading();
    void AdvancePlayback();
    void FinishShow();
    void DeliverQueued();
    void Queue(std::function<void()> raise) { queue_.push_back(std::move(raise)); }
    void EnsurePump();
    ImpressionData NewImpression();
    static PlacementInfo Placement();

    Settings settings_;
    State state_ = State::Idle;
    bool initialized_ = false;
    bool offlineReported_ = false;
    double loadStartedAt_ = 0;
    long long showFrame_ = 0;
    VideoPlayback playback_;
    ImpressionData current_;  // the loaded or showing video
    double lifetimeRevenue_ = 0;
    int serial_ = 0;
    std::vector<std::function<void()>> queue_;
    eng::Handle<LocalRewardedVideoPump> pump_;
    eng::Handle<VideoOverlay> overlay_;
};
