/*
 * Turns analytics and attribution calls into named entries of a shared report file, building a
 * small JSON object for each and handing it to Append.
 */
#include "game/ads/LocalReportServices.h"

#include "engine/core/Log.h"

using nlohmann::ordered_json;

void LocalAnalytics::Initialize() {
    // Repeated calls are harmless: the file gets one "initialize" entry per service object.
    if (initialized_) return;
    initialized_ = true;
    file_->Append("analytics", "initialize", ordered_json::object());
}

void LocalAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    // A real service would drop or hold events sent before start-up; keeping them (with a
    // note) makes a wrong start-up order visible instead of losing data.
    if (!initialized_) eng::Log::Warning("analytics event '", eventId, "' sent before start-up");
    ordered_json values;
    values["value"] = value;
    file_->Append("analytics", eventId, std::move(values));
}

void LocalAttribution::TrackEvent(const std::string& eventName, const AttributeMap& attributes) {
    // Starts as an explicit object, so an empty attribute list is written as {} and not as null.
    ordered_json values = ordered_json::object();
    for (const auto& [key, text] : attributes) values[key] = text;
    file_->Append("attribution", eventName, std::move(values));
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
    // The order of these assignments is the order of the fields in the output, so moving a line
    // changes the report.
    ordered_json values;
    values["adPlatform"] = r.adPlatform;
    values["currency"] = r.currency;
    values["revenue"] = r.revenue;
    values["adUnitId"] = r.adUnitId;
    values["adUnitName"] = r.adUnitName;
    values["impressionId"] = r.impressionId;
    values["networkName"] = r.networkName;
    values["placementName"] = r.placementName;
    values["adType"] = r.adType;
    file_->Append("attribution", kAdRevenueEvent, std::move(values));
}
