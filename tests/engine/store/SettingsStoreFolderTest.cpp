// The store's folder as players' systems have it: reached through links, store files that are
// links, FIFOs or folders, a read-only mount, a disk that is full when the game starts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

/// What is at `p` without following a link: 'l' link, 'p' FIFO, 'd' folder, 'f' file, '-'.
char KindAt(const fs::path& p) {
    // lstat does not follow, so a link is told as one even if its target is gone. Any lstat
    // failure gives '-', and '?' covers kinds such as sockets and devices.
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return '-';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISDIR(st.st_mode)) return 'd';
    return S_ISREG(st.st_mode) ? 'f' : '?';
}

// Gives each test a fresh root with `data` for the store and `outside` for what links lead to, and
// gathers every log line that is not Info. A test may point `dir` elsewhere, but before it mounts:
// TearDown unmounts whatever `dir` then names.
class SettingsStoreFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = FreshTestFolder("folder");
        dir = root / "data";
        fs::create_directories(dir);
        fs::create_directories(root / "outside");
        file = dir / "settings.db";
        sink = eng::Log::AddSink([this](eng::LogLevel l, std::string_view s) {
            if (l != eng::LogLevel::Info) lines.emplace_back(s);
        });
    }
    void TearDown() override {
        eng::Log::RemoveSink(sink);
        // The mount goes before the folder is deleted, because neither files on a read-only mount
        // nor a mount point can be removed. MNT_DETACH works even while something still uses it.
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(root);
    }
    // Both parts must stand in the same line; an empty `b` is found in every line, so it adds no
    // condition.
    bool Logged(const std::string& a, const std::string& b = "") const {
        for (const auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    /// A store of progress 30 whose journal holds nothing the file lacks.
    void Progress30() {
        eng::SettingsStore s(file);
        s.SetInt("All_Level_Complete", 30);
        s.Checkpoint();
    }
    /// `dir` on a small file system of its own; false where mounting is not allowed.
    bool Mount(const char* options) {
        // The new file system covers `dir`, so files put there earlier are out of sight until it
        // is unmounted.
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
    fs::path root, dir, file;
    std::vector<std::string> lines;
    int sink = 0;
    bool mounted = false;
};

TEST_F(SettingsStoreFolderTest, ALinkInThePathToTheFolderIsFollowedAndTheStoreSaves) {
    // The data folder given through a link, and a folder above it that is one (a home folder
    // that is a link, as on some systems).
    fs::create_directory_symlink(dir, root / "data-link");
    fs::create_directories(root / "real-home" / "data");
    // Here the link is above the last part of the path. It leads to real-home/data, not to the
    // folder behind data-link, so the second round starts without the first one's 12.
    fs::create_directory_symlink(root / "real-home", root / "home");
    for (const fs::path& through : {root / "data-link", root / "home" / "data"}) {
        SCOPED_TRACE(through.string());
        lines.clear();
        {
            eng::SettingsStore s(through / "settings.db");
            EXPECT_EQ(s.File(), through / "settings.db");
            EXPECT_EQ(s.Problem(), eng::SaveProblem::None) << (lines.empty() ? "" : lines[0]);
            s.SetInt("All_Level_Complete", 12);
            EXPECT_EQ(s.Problem(), eng::SaveProblem::None);
        }
        EXPECT_TRUE(lines.empty()) << lines[0];
        eng::SettingsStore again(fs::canonical(through) / "settings.db");
        EXPECT_EQ(again.GetInt("All_Level_Complete"), 12) << "saved where the link leads";
    }
}

TEST_F(SettingsStoreFolderTest, AStoreThatIsNotAFileIsMovedAsideUnfollowedAndUnread) {
    const fs::path victim = root / "outside" / "victim.db";
    struct Case {
        const char* name;
        const char* kind;  // as the log names it
        char was;
        std::function<void()> plant;
    };
    const std::vector<Case> cases = {
        {"a FIFO", "a FIFO", 'p', [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link to another store", "a link", 'l',
         [&] {
             {
                 eng::SettingsStore other(victim);
                 other.SetInt("All_Level_Complete", 99);
             }
             // The other store is closed before the link is made. It holds 99 so that following
             // the link would show: the new store must read 0.
             fs::create_symlink(victim, file);
         }},
        {"a folder", "a folder", 'd', [&] { fs::create_directories(file / "x"); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // remove_all deletes a link itself and not its target, so the victim outlives this
        // clean-up.
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        tc.plant();
        const std::string victimBefore = ReadWholeFile(victim);
        lines.clear();
        ::alarm(30);  // an open that blocks ends the test here instead of hanging it
        {
            // Opening a FIFO to read waits for a writer, and none comes here. The alarm spans only
            // this constructor; if it runs out, SIGALRM ends the whole process.
            eng::SettingsStore s(file);
            ::alarm(0);
            ASSERT_TRUE(s.RecoveredFrom().has_value());
            EXPECT_EQ(KindAt(*s.RecoveredFrom()), tc.was) << "moved as it was, not read";
            EXPECT_TRUE(Logged(std::string("it is ") + tc.kind, s.RecoveredFrom()->string()))
                << "the log names the real reason and where it went";
            EXPECT_EQ(s.File(), file);
            EXPECT_EQ(s.GetInt("All_Level_Complete"), 0);
            s.SetInt("All_Level_Complete", 3);
            EXPECT_EQ(s.Problem(), eng::SaveProblem::None);
        }
        EXPECT_EQ(KindAt(file), 'f');
        EXPECT_EQ(ReadWholeFile(victim), victimBefore) << "nothing written where a link led";
        eng::SettingsStore again(file);
        EXPECT_EQ(again.GetInt("All_Level_Complete"), 3);
    }
}

TEST_F(SettingsStoreFolderTest, AJournalThatIsNotAFileIsMovedAsideAndTheProgressKept) {
    const fs::path victim = root / "outside" / "victim";
    struct Case {
        const char* suffix;
        const char* kind;
        std::function<void(const fs::path&)> plant;
    };
    // -wal and -shm are SQLite's write-ahead log and its shared index, -journal its rollback
    // journal; SQLite looks for them by name beside the database.
    const std::vector<Case> cases = {
        {"-wal", "a FIFO", [](const fs::path& j) { ASSERT_EQ(::mkfifo(j.c_str(), 0644), 0); }},
        {"-wal", "a link", [&](const fs::path& j) { fs::create_symlink(victim, j); }},
        // SQLite would call this a read-only folder.
        {"-shm", "a folder", [](const fs::path& j) { fs::create_directories(j / "x"); }},
        {"-journal", "a FIFO", [](const fs::path& j) { ASSERT_EQ(::mkfifo(j.c_str(), 0644), 0); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(std::string(tc.suffix) + " " + tc.kind);
        for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        std::ofstream(victim) << "keep";
        Progress30();
        const fs::path journal = dir / (std::string("settings.db") + tc.suffix);
        // mkfifo and create_symlink fail when the name is taken, and a closed store may leave its
        // -wal behind. Deleting it costs nothing, because Progress30 has already moved the 30 into
        // the main file.
        fs::remove(journal);
        tc.plant(journal);
        lines.clear();
        ::alarm(30);
        eng::SettingsStore s(file);
        ::alarm(0);
        EXPECT_FALSE(s.RecoveredFrom().has_value()) << "the progress itself is sound";
        EXPECT_EQ(s.GetInt("All_Level_Complete"), 30);
        EXPECT_TRUE(Logged(journal.string() + " was " + tc.kind))
            << (lines.empty() ? "" : lines[0]);
        s.SetInt("All_Level_Complete", 31);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::None) << "the store saves";
        EXPECT_EQ(ReadWholeFile(victim), "keep");
    }
}

TEST_F(SettingsStoreFolderTest, AReadOnlyMountIsToldAsOne) {
    // A folder name with the marks a "file:" address gives a meaning to.
    fs::remove_all(dir);
    // Put into such an address unescaped, this name would end at '#', and %41 would turn into 'A'.
    dir = root / "saves #1 ?x=%41";
    file = dir / "settings.db";
    fs::create_directories(dir);
    for (bool withStore : {false, true}) {
        SCOPED_TRACE(withStore ? "a store there" : "no store yet");
        // A second mount would stack on the first, and TearDown takes off just one, so the first
        // round's goes before the next is made.
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH), mounted = false;
        if (!Mount("size=1m")) GTEST_SKIP() << "this machine does not allow mounting";
        if (withStore) Progress30();
        // MS_REMOUNT changes the mount in place and keeps its files. It is refused while a file
        // there is open for writing, so Progress30 must have closed its store.
        if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            GTEST_SKIP() << "this machine does not allow a read-only mount";
        lines.clear();
        eng::SettingsStore s(file);
        EXPECT_EQ(s.Problem(), eng::SaveProblem::ReadOnly);
        EXPECT_TRUE(Logged(eng::Describe(eng::SaveProblem::ReadOnly)))
            << (lines.empty() ? "" : lines[0]);
        // With a store there, the 30 is read from a copy; without one there is nothing to copy and
        // values start at 0.
        EXPECT_EQ(s.OnCopy(), withStore);
        EXPECT_EQ(s.GetInt("All_Level_Complete"), withStore ? 30 : 0);
        s.SetInt("Coins", 4);
        EXPECT_EQ(s.GetInt("Coins"), 4);
    }
}

TEST_F(SettingsStoreFolderTest, ADiskFullAtTheStartIsWrittenThroughOnceItHasRoom) {
    if (!Mount("size=200k")) GTEST_SKIP() << "this machine does not allow mounting";
    {
        // Flushing after each 1 KB block makes a full disk show at once as a failed stream, which
        // ends the loop. The file is closed before the store opens.
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(1024, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    eng::SettingsStore s(file);
    EXPECT_EQ(s.Problem(), eng::SaveProblem::DiskFull);
    s.SetInt("All_Level_Complete", 2);
    // The key is missing, so the third argument is the starting value: 5 + 45 = 50.
    s.AddInt("Coins", 45, 5);
    EXPECT_EQ(s.GetInt("Coins"), 50);
    EXPECT_EQ(s.Problem(), eng::SaveProblem::DiskFull);
    for (int i = 0; i < 300; ++i) s.Retry();  // still full: retried, kept
    EXPECT_EQ(s.PendingWrites(), 2u);

    fs::remove(dir / "filler");
    // The cap turns a store that never recovers into a failed check instead of an endless loop.
    int frames = 0;
    while (!s.Retry() && frames < 1000) ++frames;
    EXPECT_LT(frames, 1000) << "written through once the disk has room";
    EXPECT_EQ(s.Problem(), eng::SaveProblem::None);
    EXPECT_EQ(s.File(), file);
    EXPECT_FALSE(s.OnCopy());
    // Coins now exists, so the 5 is not used: 50 + 20 = 70, which the second store reads below
    // while this one is still open.
    s.AddInt("Coins", 20, 5);
    EXPECT_EQ(s.PendingWrites(), 0u) << "later writes go straight to the file";

    eng::SettingsStore again(file);
    EXPECT_EQ(again.GetInt("All_Level_Complete"), 2);
    EXPECT_EQ(again.GetInt("Coins"), 70);
}

}  // namespace
