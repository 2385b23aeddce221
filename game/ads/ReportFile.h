#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// The desktop stand-in for the report services' delivery: every event becomes one JSON line
/// {"service", "event", "values", "time"} appended to a file in the player's data folder.
/// The file is opened for each line, so a crash loses nothing already reported. The last lines
/// are also kept in memory, which is all there is when the app runs without a data folder.
class ReportFile {
public:
    /// The file name inside the player's data folder.
    static constexpr const char* kFileName = "reports.jsonl";
    /// Lines kept in memory, the newest last.
    static constexpr std::size_t kRecentLines = 256;

    /// Writes to `file`; an empty path keeps the lines in memory only.
    explicit ReportFile(std::filesystem::path file);
    /// Writes to the running app's data folder, or in memory when it has none.
    static ReportFile ForCurrentApp();

    void Append(std::string_view service, std::string_view event, nlohmann::ordered_json values);

    const std::filesystem::path& Path() const { return file_; }
    const std::deque<std::string>& RecentLines() const { return recent_; }

    /// The device's local time with its offset from UTC, e.g. "2024-05-01T12:34:56+0200".
    static std::string LocalTimestamp();

private:
    std::filesystem::path file_;
    std::deque<std::string> recent_;
    bool warned_ = false;
};
