/*
 * Exercises the persistent key-value store through its public calls: typed reads and writes,
 * reopening, recovery from a damaged file, two connections at once and a killed writer. The
 * fixture gives a test a fresh folder and a path for its store file. Where persistence matters, a
 * store is destroyed at the end of a scope or with its process, and a new one on the same path is
 * asked what survived.
 */
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

std::string Key(int i) {
    std::string k = "k";  // appended, not "k" + ...: g++ 12 warns falsely on that form
    k += std::to_string(i);
    return k;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = FreshTestFolder("store");
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(SettingsStoreTest, KindsRoundTripAndMismatchedKindsReadAsDefault) {
    eng::SettingsStore s;
    // The smallest int. It is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    s.SetInt("Coins", -2147483647 - 1);
    s.SetFloat("LTV", 0.1f);
    // The explicit length 3 keeps the zero byte and the b after it; building from the bare literal
    // would stop at "a".
    s.SetString("Name", std::string("a\0b", 3));
    EXPECT_EQ(s.GetInt("Coins", 5), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("LTV", 0), 0.1f) << "a float must come back bit-exact";
    EXPECT_EQ(s.GetString("Name"), std::string("a\0b", 3));

    // Each key read as each of the other two kinds gives the default back.
    EXPECT_EQ(s.GetFloat("Coins", 7.f), 7.f);
    EXPECT_EQ(s.GetString("Coins", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("LTV", 9), 9);
    EXPECT_EQ(s.GetString("LTV", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("Name", 9), 9);
    EXPECT_EQ(s.GetFloat("Name", 7.f), 7.f);
}

TEST_F(SettingsStoreTest, ReadsOfAbsentKeysWriteNothing) {
    eng::SettingsStore s(file);
    EXPECT_EQ(s.GetInt("Heart", 5), 5);
    EXPECT_EQ(s.GetString("Current_DayTime", ""), "");
    EXPECT_FALSE(s.HasKey("Heart"));
    // The defaults handed out above must not have been stored as values.
    EXPECT_EQ(s.Count(), 0u);
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopenAndDeleteAllEmpties) {
    {
        eng::SettingsStore s(file);
        s.SetInt("Coins", 120);
        // The second write replaces the first, so the reopened store must give 125 and not 120.
        s.SetInt("Coins", 125);
        s.SetString("Current_DayTime", "12/23/2026 08:13:34");
    }
    {
        eng::SettingsStore s(file);
        EXPECT_EQ(s.GetInt("Coins", 5), 125);
        EXPECT_EQ(s.GetString("Current_DayTime"), "12/23/2026 08:13:34");
        s.DeleteAll();
    }
    // A third opening shows that the deletion reached the file and not just the open connection.
    eng::SettingsStore s(file);
    EXPECT_FALSE(s.HasKey("Coins"));
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideNotOverwritten) {
    // The temporary stream below is destroyed at the end of its statement, so all 4096 bytes are
    // written before the store opens the file.
    const std::string garbage(4096, '\x5a');
    { std::ofstream(file, std::ios::binary) << garbage; }
    eng::SettingsStore s(file);
    ASSERT_TRUE(s.RecoveredFrom().has_value());
    std::ifstream aside(*s.RecoveredFrom(), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(aside)), {});
    EXPECT_EQ(kept, garbage) << "the damaged file must be kept byte for byte";
    s.SetInt("Coins", 7);
    EXPECT_EQ(s.GetInt("Coins", 5), 7) << "the game goes on with a fresh store";
}

TEST_F(SettingsStoreTest, TwoConnectionsOnOneFileSeeEachOthersWrites) {
    eng::SettingsStore a(file), b(file);
    a.SetInt("Heart", 3);
    EXPECT_EQ(b.GetInt("Heart", 5), 3);
    // Connection a last wrote 3 itself, so reading 4 through it fails if it answers from its own
    // earlier write.
    b.SetInt("Heart", 4);
    EXPECT_EQ(a.GetInt("Heart", 5), 4);
}

// A writer killed with SIGKILL in the middle of a burst must leave an intact store that
// holds every write it had acknowledged.
TEST_F(SettingsStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        eng::SettingsStore s(file);
        // The loop has no end: the child leaves by the kill or by _exit, which skips the test
        // runner's own exit work. A number enters the pipe only after SetInt has returned for it.
        for (int i = 0;; ++i) {
            s.SetInt(Key(i), i);
            if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipefd[1]);
    // With the parent's write end closed, reads reach end of file once the child is dead instead
    // of blocking. A last of -1 means nothing was acknowledged.
    int last = -1, v = 0;
    // The burst is timed from the first acknowledged write, so that a busy machine that is
    // slow to start the writer still lets it make progress before the kill.
    if (::read(pipefd[0], &v, sizeof v) == sizeof v) last = v;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until && ::read(pipefd[0], &v, sizeof v) == sizeof v)
        last = v;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipefd[0], &v, sizeof v) == sizeof v) last = v;  // acknowledged before the kill
    ::close(pipefd[0]);
    ASSERT_GT(last, 10) << "the writer made too little progress to prove anything";

    eng::SettingsStore s(file);
    EXPECT_FALSE(s.RecoveredFrom().has_value()) << "the store must not be damaged";
    // The default -1 equals no expected value, so a lost key fails here. A write beyond last was
    // not acknowledged and is not checked.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(s.GetInt(Key(i), -1), i) << "write " << i;
}

}  // namespace
