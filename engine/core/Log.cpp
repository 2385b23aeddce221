/*
 * Sends each log line to standard error, an optional file and the registered sinks. Write cleans
 * the text, does the console and file output under one mutex so that lines from different threads
 * don't mix there, then calls the sinks. The settings share that mutex and may change at any time.
 */
#include "engine/core/Log.h"

#include "engine/core/TextFile.h"
#include "engine/core/Utf8.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>

namespace eng {
namespace {
// The log of a long-running player stays small: one old copy is kept beside it.
constexpr std::uint64_t kFileLimit = 1ull << 20;

struct LogState {
    std::mutex mutex;
    std::filesystem::path file;
    bool console = true;
    std::map<int, Log::Sink> sinks;
    int nextSink = 0;
};
// Built on first use, so logging also works from other files' static initialisers.
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    const std::string valid = ValidUtf8(text);
    const std::string_view line = valid;
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.console && level != LogLevel::Debug) std::cerr << Prefix(level) << line << '\n';
        // Opened per line: no link is followed, and the file rotates at its size limit.
        if (!s.file.empty())
            AppendLine(s.file, std::string(Prefix(level)).append(line), kFileLimit);
        // Sinks run from a copy after the lock is released, so one may log or remove itself
        // without deadlock. A sink removed meanwhile can still receive this line, and threads may
        // call the same sink at once.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file = file;
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after removal.
    int id = ++s.nextSink;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

}  // namespace eng
