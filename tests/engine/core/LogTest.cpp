#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/DataFolder.h"

namespace {

/// The lines the log hands its receivers, and what it writes to standard error, while alive.
class Captured {
public:
    Captured() {
        id_ = eng::Log::AddSink([this](eng::LogLevel l, std::string_view line) {
            lines.emplace_back(l, std::string(line));
        });
        eng::Log::SetConsole(true);
        old_ = std::cerr.rdbuf(console.rdbuf());
    }
    ~Captured() {
        std::cerr.rdbuf(old_);
        eng::Log::SetConsole(false);
        eng::Log::RemoveSink(id_);
    }
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    std::ostringstream console;

private:
    int id_ = 0;
    std::streambuf* old_ = nullptr;
};

// A reply's text or a file name can hold any bytes: the log (console, file and receivers)
// gets readable UTF-8, with U+FFFD for each byte that is not part of a character.
TEST(LogTest, BytesThatAreNotUtf8BecomeReplacementCharactersEverywhere) {
    const auto file = FreshTestFolder("log") / "game.log";
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\x89", "caf\xC3\xA9 \xF0\x9F\x8E\x89"},
        {"a\xFFz", "a\xEF\xBF\xBDz"},
        {"cut \xE2\x9C", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a lone surrogate
        {"kept \xEF\xBF\xBD", "kept \xEF\xBF\xBD"},                // a real U+FFFD stays one
    };
    Captured log;
    eng::Log::SetFile(file);
    for (const Case& c : cases) eng::Log::Warning("reply: ", c.in);
    eng::Log::SetFile({});
    ASSERT_EQ(log.lines.size(), std::size(cases));
    std::string expectedText;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].in);
        EXPECT_EQ(log.lines[i].second, "reply: " + cases[i].out);
        expectedText += "[warning] reply: " + cases[i].out + "\n";
    }
    EXPECT_EQ(log.console.str(), expectedText);
    EXPECT_EQ(ReadWholeFile(file), expectedText);
    std::filesystem::remove_all(file.parent_path());
}

// What only a developer looks for stays off the console, but reaches the file and receivers.
TEST(LogTest, DebugLinesGoToTheFileAndReceiversOnly) {
    const auto file = FreshTestFolder("log") / "game.log";
    std::filesystem::create_directories(file.parent_path());
    Captured log;
    eng::Log::SetFile(file);
    eng::Log::Debug("Time :", 0, ":", 0);
    eng::Log::Info("scene loaded");
    eng::Log::SetFile({});
    EXPECT_EQ(log.console.str(), "[info] scene loaded\n");
    EXPECT_EQ(ReadWholeFile(file), "[debug] Time :0:0\n[info] scene loaded\n");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, eng::LogLevel::Debug);
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
