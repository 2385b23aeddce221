#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"

/// An account key of an outside service. It can be handed on but not printed: there is no
/// stream operator, so it cannot slip into a log line or a report by accident.
class AppKey {
public:
    AppKey() = default;
    explicit AppKey(std::string value) : value_(std::move(value)) {}
    /// The key itself, for the one call that needs it.
    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }

private:
    std::string value_;
};

/// What the mediation service tells about one shown (or loaded) video.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;  ///< the kind of ad, "rewarded_video" here
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string country;
    std::string precision;  ///< how the revenue figure was obtained
    std::optional<double> revenue;
    /// Everything this player has earned the game so far, as the service counts it.
    std::optional<double> lifetimeRevenue;
};

/// The placement a video was shown in; the game reads only its name.
struct PlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

/// Why a video could not be shown; the game never reads it beyond logging.
struct AdError {
    int code = 0;
    std::string description;
};

using OptionalImpression = std::optional<ImpressionData>;

/// The ad-mediation service for rewarded videos. The game only asks it to start, load, tell
/// whether a video is ready and show it; everything else it learns from the events, which the
/// service delivers on the main thread from the frame loop, never from inside the call that
/// caused them.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;

    virtual void Init(const AppKey& appKey) = 0;
    /// Starts loading a video unless one is loading, ready or showing; the outcome arrives
    /// as VideoAvailable or VideoUnavailable.
    virtual void LoadRewardedVideo() = 0;
    /// Whether a video is ready to show now; answered at once.
    virtual bool IsRewardedVideoAvailable() const = 0;
    /// Shows the ready video in the default placement; ShowFailed when there is none.
    virtual void ShowRewardedVideo() = 0;

    eng::Event<const OptionalImpression&> VideoOpened;
    eng::Event<const OptionalImpression&> VideoClosed;
    eng::Event<const OptionalImpression&> VideoAvailable;
    eng::Event<> VideoUnavailable;
    eng::Event<const AdError&, const OptionalImpression&> ShowFailed;
    eng::Event<const PlacementInfo&, const OptionalImpression&> RewardEarned;
    eng::Event<const PlacementInfo&, const OptionalImpression&> VideoClicked;
};
