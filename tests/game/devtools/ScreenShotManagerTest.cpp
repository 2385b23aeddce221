/*
 * Tests the screenshot key, the notice that follows it and the log lines, using platform services
 * that record each requested path but write no picture. Most tests create the manager, press C and
 * compare the recorded paths. Where names matter the wall clock is set by hand first, and where
 * the notice matters the test itself decides whether the file appears.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LocalTime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlatformServices.h"
#include "game/devtools/ScreenShotManager.h"
#include "game/devtools/ToastMessage.h"
#include "game/scenes/StartScene.h"
#include "game/ui/ScreenToast.h"
#include "support/DataFolder.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

/// A game run on a data folder of its own, with services that write down the captures.
class ScreenShotTest : public WithDataFolder<EngineTest> {
protected:
    void SetUp() override {
        WithDataFolder<EngineTest>::SetUp();
        auto services = std::make_unique<eng::RecordingPlatformServices>("test", DataDir());
        // Keep the plain pointer before the move, which empties `services`. The platform then owns
        // the object, so `recording` is only borrowed and must not be used once TearDown has
        // replaced the services.
        recording = services.get();
        eng::Platform::SetServices(std::move(services));
    }
    void TearDown() override {
        eng::Platform::SetServices(nullptr);
        WithDataFolder<EngineTest>::TearDown();
    }
    void MakeManager() {
        eng::GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
        // Gives the manager its first frame, in which it logs the data folder, before a test
        // presses keys.
        Step();
    }
    static void SetClock(eng::LocalDateTime at) {
        auto t = eng::LocalTime::To(at);
        // A failed ASSERT leaves only this helper: the calling test would carry on with the clock
        // unchanged.
        ASSERT_TRUE(t);
        eng::WallClock::Set(*t);
    }
    std::vector<std::string> ShotNames() const {
        std::vector<std::string> names;
        for (const auto& p : recording->screenshots) names.push_back(p.filename().string());
        return names;
    }

    eng::RecordingPlatformServices* recording = nullptr;
};

struct NameCase {
    eng::LocalDateTime at;
    const char* file;
};

TEST_F(ScreenShotTest, TheCKeyNamesThePictureAfterTheLocalTimeBesideTheDataFolder) {
    // The hour has no leading zero, while month, day, minute and second take two digits: 00:00:05
    // becomes 0, 00, 05, hence 00005, and 09:05:07 becomes 90507.
    const NameCase cases[] = {
        {{2023, 12, 31, 23, 59, 59}, "Screenshot_20231231_235959.png"},
        {{2024, 1, 1, 0, 0, 5}, "Screenshot_20240101_00005.png"},
        {{2024, 1, 2, 9, 5, 7}, "Screenshot_20240102_90507.png"},
        {{2024, 2, 29, 10, 30, 0}, "Screenshot_20240229_103000.png"},
    };
    MakeManager();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.file);
        SetClock(c.at);
        const std::size_t before = recording->screenshots.size();
        PressKey(eng::KeyCode::C);
        ASSERT_EQ(recording->screenshots.size(), before + 1);
        EXPECT_EQ(recording->screenshots.back(), DataDir().parent_path() / c.file);
    }
    // One line for each of the four presses, although no picture file is ever written in this
    // test.
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Screen Shot Captured"), 4);
}

// The C key gives a sign on screen: a flash and "Screenshot saved" once the picture is there,
// a plain word that it was not when it never comes.
TEST_F(ScreenShotTest, ThePlayerSeesWhetherThePictureWasSaved) {
    auto* root = eng::GameObject::Create("Notices");
    // The component sits on the root, which stays active; just its children, the box and the
    // flash, are switched on and off. Both start hidden so that the first check finds nothing
    // showing.
    auto* toast = root->AddComponent<ScreenToast>();
    toast->box = eng::GameObject::Create("Box", root);
    toast->box->SetActive(false);
    toast->label = eng::GameObject::Create("Label", toast->box)->AddComponent<eng::ui::Text>();
    auto* flashObject = eng::GameObject::Create("Flash", root);
    toast->flash = flashObject->AddComponent<eng::ui::Image>();
    flashObject->SetActive(false);
    MakeManager();
    struct Case {
        bool written;
        const char* text;
        bool flash;
    } cases[] = {{true, "Screenshot saved", true},
                 {false, "The screenshot could not be saved", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PressKey(eng::KeyCode::C);
        ASSERT_FALSE(recording->screenshots.empty());
        EXPECT_FALSE(toast->Showing()) << "not before the picture is there";
        // The test stands in for the platform here: a file at the recorded path is enough, even if
        // it holds no real image. The temporary stream closes at the end of the statement, so the
        // file is complete before the next frame. In the other case nothing is written, and the
        // manager has to give up waiting within the 400 frames.
        if (c.written) std::ofstream(recording->screenshots.back()) << "png";
        ASSERT_TRUE(StepUntil([&] { return toast->Showing(); }, 400));
        EXPECT_EQ(toast->Text(), c.text);
        EXPECT_EQ(flashObject->ActiveSelf(), c.flash);
        // Waits for both the notice and the flash to go, so the next case starts from a clear
        // screen.
        EXPECT_TRUE(StepUntil([&] { return !toast->Showing() && !flashObject->ActiveSelf(); }, 400))
            << "it goes by itself";
    }
}

TEST_F(ScreenShotTest, ItLogsTheDataFolderOnItsFirstFrameOnly) {
    MakeManager();
    // The first frame already ran in MakeManager, so these three must add no second line.
    Step(3);
    EXPECT_EQ(LogCount(eng::LogLevel::Info, DataDir().string()), 1);
}

TEST_F(ScreenShotTest, OtherKeysAndQuietFramesTakeNoPicture) {
    MakeManager();
    PressKey(eng::KeyCode::H);
    PressKey(eng::KeyCode::Space);
    Step(5);
    EXPECT_TRUE(recording->screenshots.empty());
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "Screen Shot Captured"), 0);
}

// The first picture of a second keeps the plain name and later ones count from 2; a new second
// drops the suffix again. Since no files are written here, the numbers cannot come from looking at
// what is already on disk.
TEST_F(ScreenShotTest, PicturesInTheSameSecondKeepApartAndTheNextSecondStartsAfresh) {
    MakeManager();
    SetClock({2024, 1, 2, 9, 5, 7});
    PressKey(eng::KeyCode::C);
    Step();
    PressKey(eng::KeyCode::C);
    PressKey(eng::KeyCode::C);
    SetClock({2024, 1, 2, 9, 5, 8});
    PressKey(eng::KeyCode::C);
    EXPECT_EQ(ShotNames(),
              (std::vector<std::string>{
                  "Screenshot_20240102_90507.png", "Screenshot_20240102_90507_2.png",
                  "Screenshot_20240102_90507_3.png", "Screenshot_20240102_90508.png"}));
}

TEST_F(ScreenShotTest, TheStartSceneCarriesItAndTheKeyWorksAfterASceneLoad) {
    // The new scene creates no manager of its own, so a picture taken after the load shows that
    // the one from the start scene survived it.
    eng::SceneManager::Register("Elsewhere", [] { eng::GameObject::Create("thing"); });
    StartScene::CreateManagers();
    Step();
    ASSERT_NE(ScreenShotManager::Instance(), nullptr);
    EXPECT_NE(ToastMessage::Instance(), nullptr);
    eng::SceneManager::LoadSceneNow("Elsewhere");
    Step();
    PressKey(eng::KeyCode::C);
    EXPECT_EQ(recording->screenshots.size(), 1u);
}

TEST_F(ScreenShotTest, AToastOnTheDesktopDoesNothingAndSaysNothing) {
    eng::GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    Step();
    // Counted after the component's first frame, so start-up lines do not matter. Comparing the
    // total catches a new line of whatever level or wording.
    const std::size_t lines = LogLines().size();
    ToastMessage::ShowToastOnUiThread("Level complete!");
    Step(2);
    EXPECT_EQ(LogLines().size(), lines);
}

}  // namespace
