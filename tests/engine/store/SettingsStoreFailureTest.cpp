// Writes the file refuses (full disk, another program's lock), values written by another
// program with another kind, and two instances adding to one counter.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own database path and collects the log lines above Info, so that tests can
// count how often a problem is reported.
class SettingsStoreFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("fail");
        fs::create_directories(dir);
        file = dir / "settings.db";
        // The sink captures this and must be removed before the fixture goes away. The text is
        // copied into a string, since a view does not own its characters.
        sink = eng::Log::AddSink([this](eng::LogLevel l, std::string_view s) {
            if (l != eng::LogLevel::Info) lines.emplace_back(s);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink);
        fs::remove_all(dir);
    }
    /// Runs raw SQL on the file, as another program would.
    void Raw(const std::string& sql) {
        // Uses a connection of its own, so the store under test meets the change only through the
        // file. An ASSERT in here leaves just this helper, not the test that called it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    fs::path dir, file;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(SettingsStoreFailureTest, FullDiskKeepsThePlayInMemoryAndWritesItThroughLater) {
    eng::SettingsStore s(file);
    // Both values reach the file before the failure is switched on; they are what another
    // connection goes on seeing during the outage.
    s.SetInt("All_Level_Complete", 30);
    s.SetInt("GameHeart", 5);
    std::vector<eng::SaveProblem> told;
    s.ProblemChanged().Subscribe([&](eng::SaveProblem p) { told.push_back(p); });

    s.InjectWriteFailure(SQLITE_FULL);
    // The arguments after the key are the amount, the value an absent key counts as, and the
    // lowest and highest result. Two calls take 5 down to 3.
    s.AddInt("GameHeart", -1, 5, 0, 5);
    s.SetInt("All_Level_Complete", 31);
    s.AddInt("GameHeart", -1, 5, 0, 5);
    s.SetString("Current_DayTime", "12/23/2026 08:13:34");
    EXPECT_EQ(s.Problem(), eng::SaveProblem::DiskFull);
    EXPECT_EQ(s.GetInt("GameHeart", 5), 3) << "hearts are spent although nothing is saved";
    EXPECT_EQ(s.GetInt("All_Level_Complete", 0), 31) << "progress moves";
    EXPECT_EQ(s.GetString("Current_DayTime"), "12/23/2026 08:13:34");
    // Four calls, four kept writes: the two changes to GameHeart are not merged into one.
    EXPECT_EQ(s.PendingWrites(), 4u);
    {
        eng::SettingsStore other(file);
        EXPECT_EQ(other.GetInt("All_Level_Complete", 0), 30) << "the file keeps what it had";
    }

    s.InjectWriteFailure(0);  // room again
    // The next attempt waits for its pause, so a full disk is not hammered every frame.
    int frames = 0;
    while (!s.Retry() && frames < 1000) ++frames;
    // Counts the calls to Retry that wrote nothing. More than 10 proves there is a pause although
    // the file takes writes again; the cap of 1000 only keeps the loop from running for ever.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(s.PendingWrites(), 0u);
    EXPECT_EQ(s.Problem(), eng::SaveProblem::None);
    // Subscribers hear of changes, not of each failed write: four failures give a single DiskFull.
    EXPECT_EQ(told,
              (std::vector<eng::SaveProblem>{eng::SaveProblem::DiskFull, eng::SaveProblem::None}));
    EXPECT_EQ(lines.size(), 1u) << "one error line for the whole outage";

    // Reads through a new connection, so the values must come from the file and not from what the
    // first store held in memory.
    eng::SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("All_Level_Complete", 0), 31);
    EXPECT_EQ(reopened.GetInt("GameHeart", 5), 3);
    EXPECT_EQ(reopened.GetString("Current_DayTime"), "12/23/2026 08:13:34");
}

TEST_F(SettingsStoreFailureTest, ALockHeldElsewhereIsRetriedNextFrameAndClosingWritesThrough) {
    {
        eng::SettingsStore s(file);
        s.SetInt("Coins", 5);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and holds
        // it until the ROLLBACK below.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        s.AddInt("Coins", 20, 5);
        s.AddInt("Coins", 20, 5);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::Locked);
        // 5 + 20 + 20: reads include the kept writes, though the file still holds 5.
        EXPECT_EQ(s.GetInt("Coins", 5), 45);
        EXPECT_FALSE(s.Retry()) << "still locked";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // The lock is free by now, but writing this one directly would let it overtake the two
        // additions, so it joins them and three are waiting.
        s.SetInt("Undo", 2);  // kept behind the earlier writes, in order
        EXPECT_EQ(s.PendingWrites(), 3u);
    }  // closing writes through what is kept
    eng::SettingsStore s(file);
    EXPECT_EQ(s.GetInt("Coins", 5), 45);
    EXPECT_EQ(s.GetInt("Undo", 0), 2);
}

TEST_F(SettingsStoreFailureTest, ValuesOfAnotherKindAreConvertedWhenPlainlyTheSameNumber) {
    { eng::SettingsStore create(file); }
    // The wide values are 2 to the 40th and its negative, beyond 32 bits. As integers they are cut
    // to the nearest limit, while the text 99999999999, also too large, yields the default. Text
    // counts as a number only when it is nothing but the number: the leading space in ' 300' is
    // enough to refuse it.
    Raw("INSERT INTO kv VALUES('text', '300'), ('real', 300.0), ('wide', 1099511627776),"
        "('negwide', -1099511627776), ('half', 300.5), ('word', 'abc'), ('blob', x'0102'),"
        "('spaced', ' 300'), ('huge', '99999999999')");
    eng::SettingsStore s(file);
    const struct {
        const char* key;
        int expected;
        bool warned;
    } cases[] = {
        {"text", 300, false},         {"real", 300, false}, {"wide", INT32_MAX, true},
        {"negwide", INT32_MIN, true}, {"half", -1, true},   {"word", -1, true},
        {"blob", -1, true},           {"spaced", -1, true}, {"huge", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        lines.clear();
        // Read twice on purpose: the second read must give the same value without adding another
        // log line.
        EXPECT_EQ(s.GetInt(c.key, -1), c.expected);
        EXPECT_EQ(s.GetInt(c.key, -1), c.expected);
        ASSERT_EQ(lines.size(), c.warned ? 1u : 0u) << "reported once, not on every read";
        if (c.warned) {
            EXPECT_NE(lines[0].find(c.key), std::string::npos);
        }
    }
    lines.clear();
    // Conversion works towards integers only here: text is not turned into a float, nor a real
    // into a string. Both keys were read as integers without a warning above, and each now gets
    // its one line.
    EXPECT_EQ(s.GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("real", "d"), "d");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SettingsStoreFailureTest, RaisingProgressNeverRewritesAHigherValueOfAnotherKind) {
    { eng::SettingsStore create(file); }
    Raw("INSERT INTO kv VALUES('text', '300'), ('wide', 1099511627776)");
    eng::SettingsStore s(file);
    // The lower bound asked for is 1. The first two keys already hold more and must keep both
    // value and type; only the absent one is created.
    for (const char* key : {"text", "wide", "absent"}) {
        eng::StoreOp op;
        op.kind = eng::StoreOp::Kind::AtLeast;
        op.key = key;
        op.amount = 1;
        s.Change({op});
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // quote() writes a value as an SQL literal, so the text '300' and the integer 300 look
    // different. Reading through the store would hide a change of type.
    sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM kv ORDER BY key", -1, &q, nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"absent=1", "text='300'", "wide=1099511627776"}));
}

TEST_F(SettingsStoreFailureTest, CountersStayWithinTheirRangeAndSaturate) {
    // No file is given; the limits apply to the values in memory just the same.
    eng::SettingsStore s;
    s.SetInt("Coins", INT32_MAX - 5);
    // INT32_MAX - 5 + 20 does not fit into 32 bits and must stop at the top instead of wrapping to
    // a negative number. The next call adds the lowest 64-bit number and stops at the lower bound,
    // 0.
    EXPECT_EQ(s.AddInt("Coins", 20, 5, 0), INT32_MAX);
    EXPECT_EQ(s.AddInt("Coins", INT64_MIN, 5, 0), 0);
    EXPECT_EQ(s.AddInt("GameHeart", 7, 5, 0, 5), 5) << "absent reads as the default";
    EXPECT_EQ(s.AddInt("GameHeart", -9, 5, 0, 5), 0);
}

TEST_F(SettingsStoreFailureTest, TwoProcessesAddingCoinsAtOnceEndAtTheExactSum) {
    { eng::SettingsStore create(file); }
    constexpr int kAdds = 1000;
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        // The store that created the file was closed before this point, and each child opens its
        // own: an SQLite connection must not be carried across a fork.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Log::SetConsole(false);
            eng::SettingsStore s(file);
            // A child leaves through _exit, which runs no destructors, so the write-through on
            // closing would not happen. That is why Flush is called explicitly and its result
            // becomes the exit status.
            for (int i = 0; i < kAdds; ++i) {
                s.AddInt("Coins", 1, 0, 0);
                s.Retry();  // a frame's write-through of what a lock held back
            }
            ::_exit(s.Flush(2000) ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a writer could not save everything";
    }
    eng::SettingsStore s(file);
    // If an addition read the counter outside the lock it writes under, both processes could start
    // from the same number and the sum would fall short of 2000.
    EXPECT_EQ(s.GetInt("Coins", -1), 2 * kAdds);
}

}  // namespace

// Storage the platform refuses (a private window, a full quota) shows like a problem of the
// file's own, stays through writes that reach the file, and goes once the platform keeps the
// file again; the store's own problem, while writes wait, is not hidden by it.
TEST(SettingsStorePlatformProblem, ShownUntilThePlatformKeepsTheFileAgain) {
    // This test has no fixture, so it makes and removes its folder itself. The inner block closes
    // the store before the folder is deleted.
    const fs::path dir = FreshTestFolder("platform");
    fs::create_directories(dir);
    {
        eng::SettingsStore s(dir / "settings.db");
        std::vector<eng::SaveProblem> told;
        s.ProblemChanged().Subscribe([&](eng::SaveProblem p) { told.push_back(p); });
        s.SetPlatformProblem(eng::SaveProblem::Unusable);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::Unusable);
        s.SetInt("All_Level_Complete", 3);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::Unusable) << "the write reached only memory";

        s.InjectWriteFailure(SQLITE_FULL);
        s.SetInt("All_Level_Complete", 4);
        // Clearing the platform's problem must not clear the other one: a write is still waiting,
        // so DiskFull has to show.
        s.SetPlatformProblem(eng::SaveProblem::None);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::DiskFull) << "the store's own problem stays";
        s.InjectWriteFailure(0);
        int frames = 0;
        while (!s.Retry() && frames < 1000) ++frames;
        EXPECT_EQ(s.Problem(), eng::SaveProblem::None);
        // Three changes in all. The successful write while the platform's problem was set added no
        // entry, so it neither cleared the problem nor announced it again.
        EXPECT_EQ(told, (std::vector<eng::SaveProblem>{eng::SaveProblem::Unusable,
                                                       eng::SaveProblem::DiskFull,
                                                       eng::SaveProblem::None}));
    }
    fs::remove_all(dir);
}
