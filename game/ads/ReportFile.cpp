#include "game/ads/ReportFile.h"

#include <utility>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/core/WallClock.h"
#include "engine/frame/App.h"

ReportFile::ReportFile(std::filesystem::path file) : file_(std::move(file)) {}

ReportFile ReportFile::ForCurrentApp() {
    const auto& dir = eng::App::Current().Options().dataDir;
    return ReportFile(dir.empty() ? std::filesystem::path() : dir / kFileName);
}

std::string ReportFile::LocalTimestamp() {
    return eng::LocalTime::Format(eng::WallClock::Now(), "%Y-%m-%dT%H:%M:%S%z");
}

void ReportFile::Append(std::string_view service, std::string_view event,
                        nlohmann::ordered_json values) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["values"] = values.is_null() ? nlohmann::ordered_json::object() : std::move(values);
    line["time"] = LocalTimestamp();
    // Replacing bad UTF-8 keeps one odd text from turning a whole report into an exception.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    recent_.push_back(text);
    if (recent_.size() > kRecentLines) recent_.pop_front();
    if (file_.empty()) return;

    if (!eng::AppendLine(file_, text) && !warned_) {
        // Reports are never worth interrupting the game for; say it once and go on.
        warned_ = true;
        eng::Log::Warning("cannot append reports to '", file_.string(), "'");
    }
}
