// SIGTERM and SIGINT end the real program the way a closed window does, in every way it runs:
// the run stops within moments, the process exits by itself (not killed by the signal), and
// everything the run won is in the store for the next start.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

/// The program on `dir` with `args`, its standard output and error read through a pipe.
class Running {
public:
    // The child sends both output streams into the pipe and becomes the program; the parent keeps
    // only the read end. Whether the run has a window is left to `args`, since no `--headless` is
    // added here.
    Running(const fs::path& dir, std::vector<std::string> args) {
        args.insert(args.begin(), {TUBESORT_BIN, "--data-dir", dir.string()});
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // These pointers lead into the strings of `args`, so `args` must not change between
            // here and `execv`.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(121);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now, otherwise a read would never report
        // the end of the output after the child exits.
        out_ = fds[0];
    }
    // A failed ASSERT leaves the test early, perhaps with the program still running, so it is
    // killed and reaped here. `ended_` keeps this off a pid that `End` has already reaped, which
    // the system may have given to another process.
    ~Running() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    /// Reads until the output holds `text` or the pipe closes, at most `seconds`.
    bool WaitFor(const std::string& text, int seconds) {
        // One deadline covers the whole wait, so a program that keeps printing cannot extend it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // The search covers everything read so far, so text split over two reads is still found.
        while (output.find(text) == std::string::npos) {
            if (!ReadSome(until)) return false;
        }
        return true;
    }
    /// Reads to the end of the output and waits for the process, at most `seconds`; false
    /// when it is still running then.
    bool End(int seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Reading goes on while the program shuts down, because a full pipe would block its last
        // writes and keep it from exiting.
        while (ReadSome(until)) {
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        int st = 0;
        ::waitpid(pid_, &st, 0);
        ended_ = true;
        // This is the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS.
        status = st;
        return true;
    }
    pid_t Pid() const { return pid_; }
    std::string output;
    int status = -1;

private:
    // Does one poll and at most one read. True means the caller may go on, even if nothing
    // arrived; false means the time is up or the pipe gave its end or an error.
    bool ReadSome(std::chrono::steady_clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) return true;
        char buf[4096];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return false;
        output.append(buf, std::size_t(n));
        return true;
    }
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
};

// Returns the value as text, to compare directly with digits taken from the output; the bracketed
// results can never equal a number.
std::string StoredProgress(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string v = "(unreadable)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key='All_Level_Complete'", -1, &q,
                               nullptr) == SQLITE_OK)
            v = sqlite3_step(q) == SQLITE_ROW
                    ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0))
                    : "(absent)";
        // `v` already holds its own copy of the column's text, which finalizing the statement
        // frees.
        sqlite3_finalize(q);
    }
    // SQLite can hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return v;
}

TEST(QuitSignalTest, SigtermAndSigintEndEveryKindOfRunWithTheProgressStored) {
    struct Mode {
        const char* name;
        std::vector<std::string> args;
        // Matched character for character, including the run of spaces in "level    2".
        const char* running;  // output that shows the run is under way
        bool bot;
    };
    const Mode modes[] = {
        {"headless bot", {"--headless", "--autoplay", "550"}, "level    2", true},
        {"bot in a window", {"--autoplay", "550"}, "level    2", true},
        {"headless frames",
         {"--headless", "--frames", "100000000"},
         "scene loaded: MainMenu",
         false},
        {"a window", {}, "scene loaded: MainMenu", false},
    };
    for (const Mode& mode : modes) {
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(mode.name) + ", signal " + std::to_string(sig));
            const fs::path dir = FreshTestFolder(std::string("quit-") + std::to_string(sig));
            Running run(dir, mode.args);
            // A signal sent right after the fork could arrive before the program has set itself up
            // and would simply kill it.
            ASSERT_TRUE(run.WaitFor(mode.running, 120)) << run.output;
            ASSERT_EQ(::kill(run.Pid(), sig), 0);
            // Comes before the checks below: it collects the last output and sets `status`, and
            // the store is read only once its writer is gone.
            ASSERT_TRUE(run.End(30)) << "still running after the signal:\n" << run.output;
            ASSERT_TRUE(WIFEXITED(run.status)) << "ended by the signal itself:\n" << run.output;
            if (mode.bot) {
                EXPECT_NE(run.output.find("autoplay: stopped: the run was asked to end"),
                          std::string::npos)
                    << run.output;
                std::smatch m;
                // `m` refers into `run.output`, which must stay unchanged while the match is used.
                ASSERT_TRUE(std::regex_search(run.output, m,
                                              std::regex("levels won [^\n]*completed ([0-9]+)")))
                    << run.output;
                EXPECT_GE(std::stoi(m[1].str()), 1);
                // 550 repeats the level count given to the bot in `modes`; the two must change
                // together.
                EXPECT_LT(std::stoi(m[1].str()), 550)
                    << "the run stopped when asked, not at its end";
                EXPECT_EQ(StoredProgress(dir / "settings.db"), m[1].str())
                    << "what the run won is stored";
            } else {
                EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
                // No bot plays in these modes, so there is no win to compare and the store only
                // has to exist.
                EXPECT_TRUE(fs::is_regular_file(dir / "settings.db"));
            }
            fs::remove_all(dir);
        }
    }
}

}  // namespace
