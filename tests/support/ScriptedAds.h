#pragma once
// Scripted stand-ins for the outside services behind AdsManager: they write down every call
// and raise the service's events only when a test says so, synchronously, so a test decides
// exactly when the game hears what.
//
//   ScriptedAds ads = ScriptedAds::Install();   // an AdsManager over scripted services
//   Step();                                     // its first frame: the services start
//   ads.video->available = true;                // a video is ready
//   ...tap the panel's watch-video button...
//   ads.video->EarnReward();                    // the player watched it to the end
//
// The pointers belong to the manager: they are valid while its object lives.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ReportServices.h"
#include "game/ads/RewardedVideoService.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

class ScriptedRewardedVideo : public RewardedVideoService {
public:
    void Init(const AppKey& appKey) override { initKeys.push_back(appKey.Reveal()); }
    void LoadRewardedVideo() override { ++loadRequests; }
    bool IsRewardedVideoAvailable() const override {
        ++availabilityQueries;
        return available;
    }
    void ShowRewardedVideo() override {
        ++showRequests;
        available = false;
    }

    /// An impression with every figure present.
    static ImpressionData Impression(double revenue = 0.01, double lifetime = 0.01) {
        ImpressionData d;
        d.auctionId = "auction-1";
        d.adUnit = "rewarded_video";
        d.adNetwork = "scripted";
        d.instanceName = "Scripted video";
        d.instanceId = "7";
        d.country = "ZZ";
        d.precision = "exact";
        d.revenue = revenue;
        d.lifetimeRevenue = lifetime;
        return d;
    }
    static PlacementInfo Placement() { return {"DefaultRewardedVideo", "Reward", 1}; }

    // Events on demand.
    void Open() { VideoOpened.Raise(Impression()); }
    void Close() { VideoClosed.Raise(Impression()); }
    void MakeAvailable() {
        available = true;
        VideoAvailable.Raise(Impression());
    }
    void MakeUnavailable() {
        available = false;
        VideoUnavailable.Raise();
    }
    void FailShow() { ShowFailed.Raise(AdError{509, "scripted failure"}, Impression()); }
    void EarnReward(OptionalImpression impression = Impression()) {
        RewardEarned.Raise(Placement(), impression);
    }
    void Click() { VideoClicked.Raise(Placement(), Impression()); }
    /// What watching a shown video to the end raises: opened, reward earned, closed.
    void WatchToEnd() {
        Open();
        EarnReward();
        Close();
    }

    bool available = false;
    std::vector<std::string> initKeys;
    int loadRequests = 0;
    int showRequests = 0;
    mutable int availabilityQueries = 0;
};

class ScriptedAnalytics : public AnalyticsService {
public:
    struct DesignEvent {
        std::string id;
        float value;
    };
    void Initialize() override { ++initializations; }
    void NewDesignEvent(const std::string& eventId, float value) override {
        designEvents.push_back({eventId, value});
    }
    int initializations = 0;
    std::vector<DesignEvent> designEvents;
};

class ScriptedAttribution : public AttributionService {
public:
    struct CustomEvent {
        std::string name;
        AttributeMap attributes;
    };
    void TrackEvent(const std::string& eventName, const AttributeMap& attributes) override {
        events.push_back({eventName, attributes});
    }
    void TrackAdRevenue(const AdRevenueRecord& record) override { revenues.push_back(record); }
    std::vector<CustomEvent> events;
    std::vector<AdRevenueRecord> revenues;
};

/// An AdsManager on its own object, over scripted services.
struct ScriptedAds {
    eng::GameObject* object = nullptr;
    AdsManager* manager = nullptr;
    ScriptedRewardedVideo* video = nullptr;
    ScriptedAnalytics* analytics = nullptr;
    ScriptedAttribution* attribution = nullptr;

    /// Builds the manager; its services start on the next frame, like a placed manager's.
    /// The player has answered yes to the data question unless `sharesPlayData` is false.
    static ScriptedAds Install(const std::string& objectName = "AdsManager",
                               bool sharesPlayData = true) {
        PrefManager::Set(keys::SharePlayData, sharesPlayData);
        ScriptedAds ads;
        auto video = std::make_unique<ScriptedRewardedVideo>();
        auto analytics = std::make_unique<ScriptedAnalytics>();
        auto attribution = std::make_unique<ScriptedAttribution>();
        ads.video = video.get();
        ads.analytics = analytics.get();
        ads.attribution = attribution.get();
        AdsManager::Services services;
        services.video = std::move(video);
        services.analytics = std::move(analytics);
        services.attribution = std::move(attribution);
        ads.object = eng::GameObject::Create(objectName);
        ads.manager = ads.object->AddComponent<AdsManager>(std::move(services));
        return ads;
    }
};
