#pragma once
#include <memory>
#include <string>

#include "game/ads/ReportFile.h"
#include "game/ads/ReportServices.h"

/// The desktop analytics service: each call becomes a line of the report file, under the
/// service name "analytics".
class LocalAnalytics : public AnalyticsService {
public:
    explicit LocalAnalytics(std::shared_ptr<ReportFile> file) : file_(std::move(file)) {}

    void Initialize() override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    bool Initialized() const { return initialized_; }

private:
    std::shared_ptr<ReportFile> file_;
    bool initialized_ = false;
};

/// The desktop attribution service: each call becomes a line of the report file, under the
/// service name "attribution". Attributes keep their order; a revenue record keeps its
/// fields in the order they are reported.
class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::shared_ptr<ReportFile> file) : file_(std::move(file)) {}

    void TrackEvent(const std::string& eventName, const AttributeMap& attributes) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

    /// The event name of revenue lines.
    static constexpr const char* kAdRevenueEvent = "ad_revenue";

private:
    std::shared_ptr<ReportFile> file_;
};
