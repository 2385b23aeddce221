// The program killed at moments spread over a bot's run, many of them in the frames between a
// winning move and the open level-complete panel: every win found in the store afterwards
// has been paid, whatever moment the kill came at.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 25;

/// Starts the bot on `dir` with its output thrown away.
pid_t StartBot(const fs::path& dir) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            ::_exit(122);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string levels = std::to_string(kLevels);
        const std::string folder = dir.string();
        ::execl(TUBESORT_BIN, TUBESORT_BIN, "--headless", "--autoplay", levels.c_str(),
                "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
    }
    return pid;
}

/// The integer under `key` in the folder's store, `def` when absent.
long long Stored(const fs::path& dir, const char* key, long long def) {
    sqlite3* db = nullptr;
    long long v = def;
    if (sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

/// Coins ever earned after `completed` levels won in order from a fresh start: the five
/// the game starts with, each level's twenty and each chapter's hundred (the bot watches no
/// video for a double reward).
long long EarnedAfter(long long completed) {
    return 5 + 20 * completed + 100 * (completed / 20);
}

TEST(WinKillTest, EveryStoredWinIsPaidWhereverTheKillLands) {
    const fs::path root = FreshTestFolder("winkill");
    // A whole run first, to spread the kills over the time a run takes on this machine.
    const auto start = std::chrono::steady_clock::now();
    {
        const fs::path dir = root / "whole";
        fs::create_directories(dir);
        pid_t pid = StartBot(dir);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the whole run ended with status " << status;
        ASSERT_EQ(Stored(dir, "All_Level_Complete", 0), kLevels);
        ASSERT_EQ(Stored(dir, "TotalCoins", 5), EarnedAfter(kLevels));
    }
    // The time a run takes moves with the machine's load: a kill that comes after the run's
    // end shortens the spread, one before the first win lengthens it, so the kills keep
    // landing among the levels.
    auto spread = std::chrono::steady_clock::now() - start;
    constexpr int kMidRun = 40, kMostKills = 200;
    int midRun = 0, kills = 0;
    for (; midRun < kMidRun && kills < kMostKills; ++kills) {
        const fs::path dir = root / std::to_string(kills);
        fs::create_directories(dir);
        pid_t pid = StartBot(dir);
        // From a tenth of the spread to its end, evenly over each round of ten kills.
        std::this_thread::sleep_for(spread / 10 + spread * 9 * (kills % 10) / 100);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const long long completed = Stored(dir, "All_Level_Complete", 0);
        if (completed > 0 && completed < kLevels) ++midRun;
        if (completed >= kLevels) spread = spread * 4 / 5;
        if (completed == 0 && kills % 10 == 9) spread = spread * 5 / 4;
        SCOPED_TRACE("kill " + std::to_string(kills) + " after " + std::to_string(completed) +
                     " levels");
        EXPECT_EQ(Stored(dir, "TotalCoins", 5), EarnedAfter(completed))
            << "a stored win without its coins";
        if (completed > 0) {
            const std::string stars = "LevelStars_" + std::to_string(completed);
            EXPECT_GE(Stored(dir, stars.c_str(), 0), 1) << "a win without its stars";
        }
        fs::remove_all(dir);
    }
    EXPECT_GE(midRun, kMidRun) << "only " << midRun << " of " << kills
                               << " kills landed while levels were being played";
    fs::remove_all(root);
}

}  // namespace
