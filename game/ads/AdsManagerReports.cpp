// The level and revenue reports of AdsManager.
#include <iomanip>
#include <locale>
#include <sstream>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/progress/GameManagerCounters.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"

using Korvane::GameManagerCounters;

std::string AdsManager::FormatLifetimeValue(float value) {
    std::ostringstream s;
    s.imbue(std::locale());  // the program's current locale: its decimal separator counts
    s << std::setprecision(7) << value;
    return s.str();
}

bool AdsManager::ReportsAllowed() {
    return PrefManager::Get(keys::SharePlayData);
}

void AdsManager::OnLevelCompleteEvent(int level) {
    if (!ReportsAllowed()) return;
    StartAnalytics();
    services_.analytics->NewDesignEvent(kLevelCompletedEvent, float(level));

    // Each value read at this moment; the order of the keys is part of the report.
    AttributeMap attributes{
        {"sng_attr_level", std::to_string(level)},
        {"interstitial_views", std::to_string(GameManagerCounters::InterstitialCount())},
        {"rewarded_views", std::to_string(GameManagerCounters::RewardedCount())},
        {"ltv", FormatLifetimeValue(GameManagerCounters::LTV_Revenue())},
        {"time", std::to_string(GameManagerCounters::GamePlayTime())},
        {"coin_value", std::to_string(ResourceManager::TotalCoins())},
    };
    services_.attribution->TrackEvent(kLevelAchievedEvent, attributes);
}

void AdsManager::ImpressionSuccessEvent(const OptionalImpression& impressionData,
                                        const std::string& placement) {
    if (!impressionData) return;
    const ImpressionData& d = *impressionData;
    // A record without its figures would report a made-up revenue and move the stored
    // lifetime value by a guess; sending nothing keeps both honest.
    if (!d.revenue || !d.lifetimeRevenue) {
        eng::Log::Warning("impression ", d.auctionId, " has no revenue figures; not reported");
        return;
    }
    // The game's own lifetime figure is kept either way; only the report waits for a yes.
    if (ReportsAllowed()) {
        AdRevenueRecord record;
        record.adPlatform = adRevenuePlatform;
        record.currency = kRevenueCurrency;
        record.revenue = *d.revenue;
        record.adUnitId = d.instanceId;
        record.adUnitName = d.instanceName;
        record.impressionId = d.auctionId;
        record.networkName = d.adNetwork;
        record.placementName = placement;
        record.adType = d.adUnit;
        services_.attribution->TrackAdRevenue(record);
    }

    // The lifetime figure, not this impression's revenue, summed in single precision.
    float ltv = GameManagerCounters::LTV_Revenue() + static_cast<float>(*d.lifetimeRevenue);
    GameManagerCounters::SetLTV_Revenue(ltv);
}
