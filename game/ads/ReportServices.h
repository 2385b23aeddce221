#pragma once
#include <string>
#include <utility>
#include <vector>

/// Text attributes of a custom event, kept in the order they were added: the receiving
/// service shows them in that order, so a sorted map would not do.
using AttributeMap = std::vector<std::pair<std::string, std::string>>;

/// One ad impression's revenue as the attribution service records it. The members are in the
/// order the record is filled and reported.
struct AdRevenueRecord {
    std::string adPlatform;
    std::string currency;
    double revenue = 0;
    std::string adUnitId;
    std::string adUnitName;
    std::string impressionId;
    std::string networkName;
    std::string placementName;
    std::string adType;
};

/// The analytics service: started once, then sent design events. It answers nothing.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual void NewDesignEvent(const std::string& eventId, float value) = 0;
};

/// The attribution service: custom events and ad revenue. It needs no start-up call and
/// answers nothing.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(const std::string& eventName, const AttributeMap& attributes) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};
