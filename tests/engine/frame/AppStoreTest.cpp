/*
 * Checks two things about the settings store an App works with: that a store opened beforehand can
 * be handed to it, and when scene loads fold the store's journal into settings.db. Each test gets
 * a fresh folder, runs one or more Apps on it and removes it at the end. The first test passes a
 * value from one App to the next through the file; the second reads checkpoints off the size of
 * that file.
 */
#include <filesystem>
#include <future>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/frame/App.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"

namespace {

eng::AppOptions InFolder(const std::filesystem::path& dir) {
    eng::AppOptions o;
    o.dataDir = dir;
    o.logToConsole = false;
    return o;
}

// The error_code overload does not throw, so a database file that is not there yet counts as 0
// bytes.
std::uintmax_t DbFileSize(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dir / "settings.db", ec);
    return ec ? 0 : size;
}

// The program opens the store on another thread while its window comes up.
TEST(AppStore, AStoreOpenedOnAnotherThreadIsTheAppsAndKeepsWhatItHolds) {
    const auto dir = FreshTestFolder("app-store");
    {
        // The inner scope closes this App before the same folder is opened again below.
        eng::App first(InFolder(dir));
        first.Store().SetInt("coins", 70);
    }
    auto opening = std::async(std::launch::async, eng::App::OpenStore, InFolder(dir));
    std::unique_ptr<eng::SettingsStore> store = opening.get();
    ASSERT_TRUE(store);
    // Taken before the move, which leaves the unique_ptr empty.
    eng::SettingsStore* opened = store.get();
    eng::App app(InFolder(dir), std::move(store));
    EXPECT_EQ(&app.Store(), opened);
    EXPECT_EQ(&eng::SettingsStore::Current(), opened);
    EXPECT_EQ(opened->File(), dir / "settings.db");
    EXPECT_EQ(app.Store().GetInt("coins"), 70);
    // The log was pointed at the folder's file before the store opened.
    eng::Log::Info("a line for the folder's log");
    EXPECT_NE(ReadWholeFile(dir / "tubesort.log").find("a line for the folder's log"),
              std::string::npos);
    std::filesystem::remove_all(dir);
}

// The scene a run builds before its first frame checkpoints once that frame is drawn; a later
// load checkpoints at once.
TEST(AppStore, TheFirstScenesCheckpointWaitsForTheFirstFrameALaterOneIsAtOnce) {
    const auto dir = FreshTestFolder("app-checkpoint");
    {
        eng::App app(InFolder(dir));
        eng::SceneManager::Register("Start", [] {});
        eng::SceneManager::Register("Menu", [] {});
        app.Store().SetInt("coins", 5);
        // The baseline, taken after a write: while the size stays here, the value is only in the
        // journal.
        const auto journalOnly = DbFileSize(dir);
        eng::SceneManager::LoadSceneNow("Start");
        EXPECT_EQ(DbFileSize(dir), journalOnly);
        app.Frame(1.0 / 60);
        EXPECT_EQ(DbFileSize(dir), journalOnly);
        // Growth is looked for only after a second Frame call; the first one must leave the file
        // as it was.
        app.Frame(1.0 / 60);
        const auto folded = DbFileSize(dir);
        EXPECT_GT(folded, journalOnly);
        // 300 values of 200 characters are 60,000 bytes, enough that folding them in must enlarge
        // the file.
        for (int i = 0; i < 300; ++i)
            app.Store().SetString("key" + std::to_string(i), std::string(200, 'x'));
        eng::SceneManager::LoadSceneNow("Menu");
        EXPECT_GT(DbFileSize(dir), folded);
        eng::SceneManager::Clear();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
