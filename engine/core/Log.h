#pragma once
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

/// Debug lines are what a developer looks for, not news of the run: they go to the log file
/// and the receivers, never to standard error.
enum class LogLevel { Debug, Info, Warning, Error };

/// The diagnostic log: standard error and a log file in the player's data folder.
/// The player never sees it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... T>
    static void Debug(const T&... parts) {
        Write(LogLevel::Debug, Join(parts...));
    }
    template <class... T>
    static void Info(const T&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... T>
    static void Warning(const T&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... T>
    static void Error(const T&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    /// Writes `line`; bytes in it that are not UTF-8 (a reply's text, a file name) become
    /// U+FFFD, so the log stays readable text.
    static void Write(LogLevel level, std::string_view line);
    /// Also writes every line to this file (appended; never through a link; renamed to
    /// "<name>.1" past 1 MiB). An empty path closes it.
    static void SetFile(const std::filesystem::path& file);
    /// Turns the standard-error copy on or off (tests keep their output quiet).
    static void SetConsole(bool on);
    /// Adds a receiver of every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    template <class... T>
    static std::string Join(const T&... parts) {
        std::ostringstream s;
        (s << ... << parts);
        return s.str();
    }
};

}  // namespace eng
