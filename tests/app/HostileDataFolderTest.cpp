// The real program on data folders that fight back: a full disk, a read-only folder, a folder
// where the store belongs, a FIFO in the art cache, links planted for the log, the reports, the
// cache and the journal, and stored values that overflow or have another kind. Every run must
// end by itself without a crash or (in the sanitizer build) a report, start from the player's
// real progress, and lose nothing already stored.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/DataFolder.h"
#include "support/ReadOnlyMount.h"

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind. The default status of -1 remains when no pipe could be
// made, so ExpectCleanEnd then fails instead of passing on an empty result.
struct Outcome {
    bool hung = false;
    int status = -1;  // exit status, or 128 + signal
    std::string out;
};

/// Runs the program on `dir` with `args`, killing it after `seconds`.
Outcome Program(const fs::path& dir, std::vector<std::string> args, int seconds = 120) {
    args.insert(args.begin(), {TUBESORT_BIN, "--headless", "--data-dir", dir.string()});
    int pipefd[2];
    if (::pipe(pipefd) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        // Standard error too: a sanitizer's report then shows in the failure.
        ::dup2(pipefd[1], 1);
        ::dup2(pipefd[1], 2);
        ::close(pipefd[0]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(121);
    }
    ::close(pipefd[1]);
    Outcome r;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            r.hung = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{pipefd[0], POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0) continue;
        ssize_t n = ::read(pipefd[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, std::size_t(n));
    }
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

/// "completed C coins K hearts H" of the line that starts with `prefix`.
std::string Economy(const std::string& out, const std::string& prefix) {
    // The match stays on one line, and the first fitting line counts. A line "start: ... completed
    // 30 coins 100 hearts 5" gives "30 100 5"; without a match the returned text equals no
    // expected triple, and the failure names the prefix.
    std::smatch m;
    if (std::regex_search(out, m,
                          std::regex(prefix + "[^\n]*completed (-?[0-9]+) coins (-?[0-9]+) hearts "
                                              "(-?[0-9]+)")))
        return m[1].str() + " " + m[2].str() + " " + m[3].str();
    return "(no line '" + prefix + "')";
}

// Creates the store if needed and runs sql on it. The value column is ANY in a STRICT table, so
// '300' stays text and 300.0 stays a real. Closing the last connection folds the journal into the
// file and removes it, which leaves the -wal name free for a planted link. A failed ASSERT leaves
// only this function, not the test.
void Sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS kv(key TEXT "
                           "PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << err;
    sqlite3_free(err);
    sqlite3_close(db);
}

/// The value under `key` in the store's file and its journal (the game leaves the journal
/// for its next start), quoted as SQLite quotes it; the file alone where the journal cannot be
/// read (a full disk, a planted one).
std::string Stored(const fs::path& file, const std::string& key) {
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        std::string v;
        if (sqlite3_open_v2(("file:" + file.string() + mode).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* q = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT quote(value) FROM kv WHERE key=?1", -1, &q,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                const int rc = sqlite3_step(q);
                if (rc == SQLITE_ROW)
                    v = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                else if (rc == SQLITE_DONE)
                    v = "(absent)";
            }
            sqlite3_finalize(q);
        }
        sqlite3_close(db);
        if (!v.empty()) return v;
    }
    return "(unreadable)";
}

class HostileDataFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        root = FreshTestFolder("hostile");
        dir = root / "data";
        fs::create_directories(dir);
        outside = root / "outside";
        fs::create_directories(outside);
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(root);
    }
    /// A store holding progress 30, 100 coins and 5 hearts.
    void Progress30() {
        Sql(dir / "settings.db",
            "INSERT INTO kv VALUES('All_Level_Complete', 30), ('Coins', 100), "
            "('TotalCoins', 100), ('GameHeart', 5)");
    }
    /// Makes `dir` read-only for this process's user: the permissions do that for anyone but
    /// root, whom they do not stop; for root, a read-only bind mount of the folder on itself.
    /// False where that mount is not allowed.
    bool ReadOnlyFolder() {
        for (auto& e : fs::recursive_directory_iterator(root))
            ::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644);
        ::chmod(dir.c_str(), 0555);
        if (::geteuid() != 0) return true;
        mounted = ReadOnlyBindMount(dir);
        return mounted;
    }
    /// Puts `dir` on a file system of `kib` KiB; false where mounting is not allowed.
    bool SmallDisk(int kib) {
        std::string opts = "size=" + std::to_string(kib) + "k";
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, opts.c_str()) == 0;
        return mounted;
    }
    /// Fills the disk of `dir` to its last `leave` bytes.
    void Fill(std::size_t leave) {
        std::ofstream f(dir / "filler", std::ios::binary);
        const std::string block(1024, 'f');
        while (f.write(block.data(), block.size())) f.flush();
        f.close();
        struct stat st {};
        ::stat((dir / "filler").c_str(), &st);
        fs::resize_file(dir / "filler", std::uintmax_t(st.st_size) > leave
                                            ? std::uintmax_t(st.st_size) - leave
                                            : 0);
    }
    fs::path root, dir, outside;
    bool mounted = false;
};

void ExpectCleanEnd(const Outcome& r) {
    EXPECT_FALSE(r.hung) << "the program hung:\n" << r.out;
    EXPECT_EQ(r.status, 0) << "the program failed (or a sanitizer stopped it):\n" << r.out;
}

TEST_F(HostileDataFolderTest, AFullDiskPlaysOnFromTheRealProgressAndSaysItIsNotSaved) {
    for (std::size_t leave : {std::size_t(0), std::size_t(48 << 10)}) {
        SCOPED_TRACE("free bytes " + std::to_string(leave));
        // Without this the second disk would be stacked on the first, and TearDown takes off just
        // one.
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH), mounted = false;
        if (!SmallDisk(200)) GTEST_SKIP() << "this machine does not allow mounting a small disk";
        Progress30();
        Fill(leave);
        Outcome r = Program(dir, {"--autoplay", "3"});
        ExpectCleanEnd(r);
        EXPECT_EQ(Economy(r.out, "start: "), "30 100 5") << r.out;
        // Three levels at 20 coins and one heart each: 30 + 3, 100 + 60, 5 - 3.
        EXPECT_EQ(Economy(r.out, "levels won"), "33 160 2") << "hearts are spent, progress moves";
        if (leave == 0) {
            EXPECT_NE(r.out.find("progress not saved: the disk is full"), std::string::npos)
                << r.out;
        }
        // At least 30, because with some room left newer progress may have reached the file.
        EXPECT_GE(std::stoi(Stored(dir / "settings.db", "All_Level_Complete")), 30)
            << "nothing stored is lost";
        EXPECT_FALSE(fs::exists(dir / "cache") && !fs::is_empty(dir / "cache"))
            << "the art cache takes no room on a disk this full";
    }
}

TEST_F(HostileDataFolderTest, AnUnusableStoreStartsFromWhatTheFileHolds) {
    struct Row {
        const char* name;
        std::function<bool(HostileDataFolderTest&)> prepare;  // false: cannot be made here
        const char* start;
        const char* stored;  // progress in the file after the run; nullptr: nothing saved
    };
    const std::vector<Row> rows = {
        {"a read-only folder",
         [](HostileDataFolderTest& t) {
             t.Progress30();
             fs::create_directories(t.dir / "cache");
             return t.ReadOnlyFolder();
         },
         "30 100 5", nullptr},
        // A folder, or a link, where a store file belongs is moved aside, never followed.
        {"a folder where the store belongs",
         [](HostileDataFolderTest& t) {
             fs::create_directories(t.dir / "settings.db" / "x");
             return true;
         },
         "0 5 5", "2"},
        {"a FIFO where the store belongs",  // the start hung on it for good
         [](HostileDataFolderTest& t) {
             return ::mkfifo((t.dir / "settings.db").c_str(), 0644) == 0;
         },
         "0 5 5", "2"},
        {"a planted journal link",
         [](HostileDataFolderTest& t) {
             t.Progress30();
             std::ofstream(t.outside / "victim") << "keep";
             fs::create_symlink(t.outside / "victim", t.dir / "settings.db-wal");
             return true;
         },
         "30 100 5", "32"},
    };
    std::string skipped;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH), mounted = false;
        fs::remove_all(root);
        SetUp();
        if (!row.prepare(*this)) {
            skipped += std::string(row.name) + ": this machine does not allow a read-only mount. ";
            continue;
        }
        Outcome r = Program(dir, {"--autoplay", "2"});
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH), mounted = false;
        ::chmod(dir.c_str(), 0755);
        ExpectCleanEnd(r);
        EXPECT_EQ(Economy(r.out, "start: "), row.start) << r.out;
        EXPECT_EQ(r.out.find("progress not saved") == std::string::npos, row.stored != nullptr)
            << r.out;
        if (fs::exists(outside / "victim")) {
            EXPECT_EQ(ReadWholeFile(outside / "victim"), "keep");
        }
        EXPECT_EQ(Stored(dir / "settings.db", "All_Level_Complete"),
                  row.stored ? row.stored : "30");
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

TEST_F(HostileDataFolderTest, LinksAndAFifoInTheFolderNeitherRedirectNorHangTheGame) {
    ExpectCleanEnd(Program(dir, {"--frames", "5"}));  // a first start fills the art cache
    std::vector<fs::path> entries;
    for (auto& e : fs::directory_iterator(dir / "cache")) entries.push_back(e.path());
    ASSERT_FALSE(entries.empty());
    fs::remove(entries[0]);
    ASSERT_EQ(::mkfifo(entries[0].c_str(), 0644), 0);

    std::ofstream(outside / "log") << "keep";
    std::ofstream(outside / "reports") << "keep";
    fs::remove(dir / "tubesort.log");
    fs::remove(dir / "reports.jsonl");
    fs::create_symlink(outside / "log", dir / "tubesort.log");
    fs::create_symlink(outside / "reports", dir / "reports.jsonl");
    Outcome r = Program(dir, {"--autoplay", "2"}, 120);
    ExpectCleanEnd(r);
    EXPECT_EQ(Economy(r.out, "levels won"), "2 45 3") << r.out;
    EXPECT_EQ(ReadWholeFile(outside / "log"), "keep");
    EXPECT_EQ(ReadWholeFile(outside / "reports"), "keep");

    // The cache folder itself a link: nothing is written where it points.
    fs::rename(dir / "cache", root / "old-cache");
    fs::create_directory_symlink(outside, dir / "cache");
    ExpectCleanEnd(Program(dir, {"--frames", "5"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 2);
}

TEST_F(HostileDataFolderTest, OverflowingAndWronglyKindedValuesPlayAndKeepTheStoredProgress) {
    struct Row {
        const char* name;
        const char* values;  // SQL values for the kv table
        const char* start;   // completed coins hearts
        const char* end;
        const char* progressAfter;  // as SQLite quotes it
    };
    const Row rows[] = {
        {"progress at the end of 32 bits", "('All_Level_Complete', 2147483647)", "2147483646 5 5",
         "2147483646 25 4", "2147483647"},
        {"coins at the end of 32 bits", "('Coins', 2147483647), ('TotalCoins', 2147483647)",
         "0 2147483647 5", "1 2147483647 4", "1"},
        {"a date past the clock's end", "('Current_DayTime', '01/01/2263 00:00:00')", "0 5 5",
         "1 25 4", "1"},
        {"progress as text", "('All_Level_Complete', '300')", "300 5 5", "301 25 4", "301"},
        {"progress as a real", "('All_Level_Complete', 300.0)", "300 5 5", "301 25 4", "301"},
        {"progress wider than 32 bits", "('All_Level_Complete', 1099511627776)", "2147483646 5 5",
         "2147483646 25 4", "1099511627776"},
        {"coins as a blob", "('Coins', x'00ff')", "0 5 5", "1 25 4", "1"},
        {"values out of range", "('GameHeart', -5), ('Coins', -100), ('All_Level_Complete', -7)",
         "0 0 0", "1 20 1", "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Sql(dir / "settings.db", std::string("INSERT INTO kv VALUES") + row.values);
        Outcome r = Program(dir, {"--autoplay", "1"});
        ExpectCleanEnd(r);
        EXPECT_EQ(Economy(r.out, "start: "), row.start) << r.out;
        EXPECT_EQ(Economy(r.out, "levels won"), row.end) << r.out;
        EXPECT_EQ(Stored(dir / "settings.db", "All_Level_Complete"), row.progressAfter);
    }
}

}  // namespace
