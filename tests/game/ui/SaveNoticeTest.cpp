// The notice that tells the player their progress is not being saved: shown once per kind of
// trouble, gone by itself, never in the way of a tap, and followed by a word when saving works
// again.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SaveNotice.h"
#include "support/DataFolder.h"
#include "support/SharedUIFixture.h"

namespace {

class SaveNoticeTest : public WithDataFolder<SharedUITest> {
protected:
    eng::GameObject* Box() { return World().Find("SharedUI")->Find("NoticeCanvas/SaveNotice"); }
    bool Up() { return Box() && Box()->ActiveInHierarchy(); }
    std::string Text() {
        auto* notice = World().Find("NoticeCanvas")->GetComponent<SaveNotice>();
        return notice && notice->label ? notice->label->GetText() : "(no label)";
    }
    int StepsWhileUp(int limit = 2000) {
        int n = 0;
        while (Up() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

TEST_F(SaveNoticeTest, AFullDiskIsToldOnceAndSavingAgainIsToldWhenRoomComesBack) {
    Step(2);
    EXPECT_FALSE(Up()) << "nothing to tell while saving works";
    App().Store().InjectWriteFailure(SQLITE_FULL);
    ResourceManager::AddCoins(20);
    Step();
    ASSERT_TRUE(Up());
    EXPECT_EQ(Text(), "Progress can't be saved: the disk is full.");
    // It takes no tap: what lies under it still gets it.
    const eng::Vec2 centre = Box()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    EXPECT_EQ(eng::ui::EventSystem::Raycast(centre).object, nullptr);

    const int frames = StepsWhileUp();
    EXPECT_NEAR(frames, SaveNotice::kShowSeconds * 60, 2) << "it goes by itself";
    ResourceManager::AddCoins(20);  // more that is not saved: not told again
    Step(400);
    EXPECT_FALSE(Up());

    App().Store().InjectWriteFailure(0);
    ASSERT_TRUE(StepUntil([&] { return Up(); }, 400)) << "the retry writes it through";
    EXPECT_EQ(Text(), "Progress saved again");
    EXPECT_EQ(App().Store().PendingWrites(), 0u);
}

TEST_F(SaveNoticeTest, ALockThatGoesAtOnceIsNotWorthAWord) {
    Step(2);
    App().Store().InjectWriteFailure(SQLITE_BUSY);
    ResourceManager::AddCoins(20);
    Step(20);
    App().Store().InjectWriteFailure(0);
    Step(200);
    EXPECT_FALSE(Up());
    EXPECT_EQ(App().Store().PendingWrites(), 0u);

    App().Store().InjectWriteFailure(SQLITE_BUSY);
    ResourceManager::AddCoins(20);
    ASSERT_TRUE(StepUntil([&] { return Up(); }, 200)) << "a lock that lasts is told";
    EXPECT_EQ(Text(), "Progress can't be saved: another program is using the save file.");
}

TEST_F(SaveNoticeTest, ADamagedStorePutAsideIsToldOnceBeforeAnythingElse) {
    Step(2);
    TearDownApp();
    for (const char* name : {"settings.db-wal", "settings.db-shm"})
        std::filesystem::remove(DataDir() / name);
    std::ofstream(DataDir() / "settings.db", std::ios::binary) << std::string(4096, 'Z');
    BootApp();
    BuildSharedUI();
    ASSERT_TRUE(App().Store().RecoveredFrom().has_value());
    Step();
    ASSERT_TRUE(Up());
    EXPECT_EQ(Text(), "Your saved game was damaged and has been put aside; starting fresh.");
    // Trouble that comes meanwhile waits for its turn instead of replacing the word.
    App().Store().InjectWriteFailure(SQLITE_FULL);
    ResourceManager::AddCoins(20);
    Step();
    EXPECT_EQ(Text(), "Your saved game was damaged and has been put aside; starting fresh.");
    int frames = 0;
    while (Up() && Text() != "Progress can't be saved: the disk is full." && frames < 1000) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, SaveNotice::kShowSeconds * 60, 2) << "the first word stays its time";
    EXPECT_TRUE(Up());
    EXPECT_EQ(Text(), "Progress can't be saved: the disk is full.");
    App().Store().InjectWriteFailure(0);
    StepsWhileUp();

    // The next start finds a sound store: nothing to tell.
    TearDownApp();
    BootApp();
    BuildSharedUI();
    Step(30);
    EXPECT_FALSE(Up());
}

}  // namespace
