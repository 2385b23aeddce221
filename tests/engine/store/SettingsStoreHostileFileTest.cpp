// Store files the game did not write as it writes them: damage a light check passes, planted
// triggers, views and tables, another program changing the file under a running game, and
// what the store leaves on the disk when it closes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsDb.h"
#include "engine/store/SettingsStore.h"
#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";

/// Runs `sql` on `file` as another program would; false (and a failure) when SQLite refuses.
bool Raw(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

/// A rollback-journal store of the game's own shape whose two keys are stored out of order:
/// one byte of the second key changed so that it sorts before the first. Every page is well
/// formed, so the light check passes it, and a lookup by key then misses what is there.
std::string OutOfOrderStore(const fs::path& file) {
    Raw(file,
        std::string(kGameTable) + "; INSERT INTO kv VALUES('Level_1', 30), ('Level_2', 100);");
    std::string bytes = ReadWholeFile(file);
    const auto at = bytes.rfind("Level_2");
    EXPECT_NE(at, std::string::npos);
    bytes[at + 6] = '0';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

class SettingsStoreHostileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("hostile-file");
        fs::create_directories(dir);
        file = dir / "settings.db";
        sink = eng::Log::AddSink([this](eng::LogLevel l, std::string_view s) {
            if (l != eng::LogLevel::Info) lines.emplace_back(s);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink);
        fs::remove_all(dir);
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    fs::path dir, file;
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(SettingsStoreHostileFileTest, KeysOutOfOrderAreDamageAndTheFileIsMovedUntouched) {
    const std::string planted = OutOfOrderStore(file);
    {
        // The light check calls this file sound; the full one does not.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    eng::SettingsStore s(file);
    ASSERT_TRUE(s.RecoveredFrom().has_value()) << "a damaged store must not read as defaults";
    EXPECT_EQ(ReadWholeFile(*s.RecoveredFrom()), planted)
        << "nothing may be written to a damaged file before it is moved aside";
    EXPECT_EQ(s.File(), file);
    s.SetInt("Coins", 7);
    eng::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("Coins"), 7) << "the fresh store saves";
}

TEST_F(SettingsStoreHostileFileTest, AStoreThatIsNotTheGamesOwnIsMovedAsideUnread) {
    struct Case {
        const char* name;
        std::string sql;  // run on a store of the game's own shape holding progress 30
    };
    const std::vector<Case> cases = {
        {"a trigger", "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END"},
        {"a view", "CREATE VIEW v AS SELECT * FROM kv"},
        {"an index", "CREATE INDEX byValue ON kv(value)"},
        {"another table", "CREATE TABLE other(x)"},
        {"the table made otherwise", "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, value)"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        Raw(file, std::string(kGameTable) + "; INSERT INTO kv VALUES('All_Level_Complete', 30); " +
                      tc.sql);
        const std::string planted = ReadWholeFile(file);
        lines.clear();
        eng::SettingsStore s(file);
        ASSERT_TRUE(s.RecoveredFrom().has_value());
        EXPECT_TRUE(Logged("not the game's own store")) << "the log gives the reason";
        EXPECT_EQ(ReadWholeFile(*s.RecoveredFrom()), planted) << "kept as it was";
        EXPECT_EQ(s.GetInt("All_Level_Complete"), 0);
        s.SetInt("All_Level_Complete", 2);
        s.SetInt("Coins", 5);
        EXPECT_EQ(s.Count(), 2u);
    }
}

TEST_F(SettingsStoreHostileFileTest, ATriggerPlantedWhileTheGameRunsNeverRunsOnItsWrites) {
    eng::SettingsStore s(file);
    s.SetInt("All_Level_Complete", 30);
    s.SetInt("Coins", 100);
    Raw(file,
        "CREATE TRIGGER wipe AFTER UPDATE ON kv BEGIN DELETE FROM kv; END;"
        "CREATE TRIGGER wipe2 AFTER INSERT ON kv BEGIN DELETE FROM kv; END");
    s.SetInt("All_Level_Complete", 31);
    s.SetInt("Heart", 4);
    EXPECT_EQ(s.GetInt("Coins"), 100);
    EXPECT_EQ(s.GetInt("All_Level_Complete"), 31);
    EXPECT_EQ(s.Count(), 3u);
}

TEST_F(SettingsStoreHostileFileTest, EveryListedKeyIsOneALookupFinds) {
    // Keys another program wrote: one with zero bytes inside, one without a value.
    Raw(file, std::string(kGameTable) +
                  "; INSERT INTO kv VALUES('Coins', 100), (CAST(x'436f696e730000' AS TEXT), 7), "
                  "('Heart', NULL)");
    eng::SettingsStore s(file);
    ASSERT_FALSE(s.RecoveredFrom().has_value());
    const auto keys = s.Keys();
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_EQ(s.Count(), keys.size());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(s.HasKey(key));
    }
    EXPECT_EQ(s.GetInt(std::string("Coins\0\0", 7)), 7);
    EXPECT_EQ(s.GetInt("Coins"), 100);
}

TEST_F(SettingsStoreHostileFileTest, AFailedWriteIsKeptAndLoggedWithSqlitesOwnReason) {
    eng::SettingsStore s(file);
    s.SetInt("Coins", 100);
    // Another program takes the table away: every write now fails with a plain error, and
    // the rollback that follows must neither hide the reason nor turn it into a success.
    Raw(file, "DROP TABLE kv");
    s.SetInt("Coins", 120);
    EXPECT_EQ(s.PendingWrites(), 1u) << "a refused write is kept, not dropped";
    EXPECT_NE(s.Problem(), eng::SaveProblem::None);
    EXPECT_TRUE(Logged("no such table: kv")) << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(Logged("not an error"));
    EXPECT_EQ(s.GetInt("Coins"), 120);
}

TEST_F(SettingsStoreHostileFileTest, ClosingLeavesTheJournalForTheNextStartToTakeUp) {
    {
        eng::SettingsStore s(file);
        s.Checkpoint();
        for (int i = 0; i < 50; ++i) s.SetInt("Level_" + std::to_string(i), i);
    }
    // No checkpoint on the way out: the journal still holds the writes...
    ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));
    EXPECT_GT(fs::file_size(dir / "settings.db-wal"), 0u);
    // ...and the next start reads every one of them.
    eng::SettingsStore again(file);
    EXPECT_EQ(again.Count(), 50u);
    EXPECT_EQ(again.GetInt("Level_49"), 49);
    again.Checkpoint();
    eng::SettingsStore third(file);
    EXPECT_EQ(third.GetInt("Level_17"), 17);
}

TEST_F(SettingsStoreHostileFileTest, CommittedIsRaisedOnlyWhenWritesReachTheFile) {
    eng::SettingsStore s(file);
    int committed = 0;
    s.Committed().Subscribe([&] { ++committed; });
    s.SetInt("Coins", 1);
    s.AddInt("Coins", 5, 0);
    EXPECT_EQ(committed, 2);
    s.InjectWriteFailure(SQLITE_FULL);
    s.SetInt("Coins", 9);
    s.SetInt("Heart", 2);
    EXPECT_EQ(committed, 2) << "nothing reached the file";
    s.InjectWriteFailure(0);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(committed, 3) << "the kept writes went through in one transaction";

    eng::SettingsStore memory;
    int inMemory = 0;
    memory.Committed().Subscribe([&] { ++inMemory; });
    memory.SetInt("Coins", 1);
    EXPECT_EQ(inMemory, 0) << "a store in memory keeps nothing for the folder";
}

// A copy in memory that fails its check once copied gives its connection back: opening
// another database on the same object afterwards is the ordinary way on, so a leak of the
// copy shows in the sanitizer build when this test ends.
TEST_F(SettingsStoreHostileFileTest, ACopyThatFailsItsCheckGivesItsMemoryBack) {
    OutOfOrderStore(file);
    eng::SettingsDb db;
    EXPECT_THROW(db.OpenCopyOf(file.string()), eng::StoreError);
    EXPECT_NO_THROW(db.Open(":memory:"));
}

}  // namespace
