// Every label that shows a number, at the largest value it can show, and every one-word label,
// measured with the real font at the pixel size it gets on the smallest windows: it stays on one
// line inside its box.
#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/LocalTime.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/frame/SceneDraw.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelTileUI.h"
#include "game/panels/DailyCompletePanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "support/WindowShapes.h"

namespace {

using test::Shape;

// The smallest phone and the landscape shapes, where the reference canvas is drawn smallest;
// and the common phone, whose pixel size once broke "TUBES" into two lines.
constexpr Shape kSmallest[] = {{360, 780},  {390, 844},  {1200, 700},
                               {1024, 768}, {1366, 768}, {2560, 1080}};

/// A label that must never wrap: one with a number in it, or a single word.
bool OneLine(const std::string& s) {
    if (s.find(' ') == std::string::npos) return true;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c))) return true;
    return false;
}

class NumberLabelFitTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        eng::WallClock::Set(*eng::LocalTime::To({2027, 3, 10, 12, 0, 0}));
        backend_ = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1080, .height = 1920, .audio = false});
    }
    void TearDown() override {
        backend_.reset();
        eng::Screen::SetSize(1080, 1920);
        GameScreenTest::TearDown();
    }

    /// Sets each label to its largest value and checks, on the frame as drawn now, every
    /// shown label with a number in it or of one word (those of the table and any other): its text
    /// on one line is no wider than its box. Sentences that wrap by design are left out.
    void ExpectNumbersFit(const std::vector<std::pair<eng::ui::Text*, std::string>>& largest,
                          const std::string& where) {
        for (const auto& [label, text] : largest) {
            ASSERT_NE(label, nullptr) << where;
            label->SetText(text);
        }
        eng::ui::EventSystem::Raycast({0, 0});  // layout rows settle in a walk
        eng::DrawList list;
        eng::SceneDraw::Build(list, eng::Screen::Width(), eng::Screen::Height(), nullptr);
        int measured = 0;
        for (const eng::DrawCommand& c : list.commands) {
            if (c.kind != eng::DrawCommand::Kind::Text) continue;
            const std::string& s = c.text->GetText();
            if (s.empty() || !OneLine(s) || s.size() > 18) continue;
            // Unwrapped: the width the text needs on one line.
            eng::ui::Text line;
            line.SetText(s);
            line.SetBold(c.text->Bold());
            line.SetFontSize(c.text->FontSize());
            line.SetOutline(c.text->OutlineColor(), c.text->OutlineWidth());
            line.SetWrap(false);
            const eng::sdl::LabelTexture t = backend_->Labels().Get(line, c.textPixelSize, 0);
            const float box = c.dst.w / (c.textScale > 0 ? c.textScale : 1);
            EXPECT_LE(float(t.textWidth), box + 0.5f)
                << where << ": \"" << s << "\" needs " << t.textWidth << " px, its box is " << box;
            ++measured;
        }
        for (const auto& [label, text] : largest) {
            bool drawn = false;
            for (const eng::DrawCommand& c : list.commands) drawn |= c.text == label;
            EXPECT_TRUE(drawn) << where << ": \"" << text << "\" is not on the screen";
        }
        EXPECT_GT(measured, 0) << where;
    }

    static DailyCompletePanel& DailyPanel() {
        return dynamic_cast<DailyCompletePanel&>(
            *Game::UIManager::Instance()->_levelCompletePanel.Get());
    }

    std::unique_ptr<eng::sdl::SdlBackend> backend_;
};

TEST_F(NumberLabelFitTest, EveryNumberAtItsLargestStaysOnOneLineInItsBox) {
    for (Shape s : kSmallest) {
        const std::string at = test::Name(s);
        SCOPED_TRACE(at);
        eng::Screen::SetSize(s.w, s.h);

        // The menu's top bar: the widest short count and the heart countdown.
        ResourceManager::SetHeart(0);
        OpenMenu();
        Step(30);
        TopbarPanel& bar = *SharedPanels::topBar();
        ExpectNumbersFit({{bar.coinCount.Get(), "888K"}, {bar.heartTime.Get(), "04 : 59"}},
                         at + " menu");

        // The grid's tiles: the catalogue's last level number.
        ResourceManager::SetHeart(5);
        OpenGrid();
        // The grid opens at the last level won: any tile drawn stands for all.
        eng::DrawList drawn;
        eng::SceneDraw::Build(drawn, s.w, s.h, nullptr);
        LevelTileUI* shown = nullptr;
        for (const auto& tile : Grid().Tiles())
            for (const eng::DrawCommand& c : drawn.commands)
                if (!shown && c.text == tile->_txt.Get()) shown = tile.Get();
        ASSERT_NE(shown, nullptr);
        ExpectNumbersFit({{shown->_txt.Get(), "550"}}, at + " level grid");
        Grid().Hide(false);
        Step();

        // The game screen: a four-digit level, three-digit move counts and goals.
        PlayBoard({{0, 0, 1}, {1, 1, 0}, {}, {}}, 9999);
        ExpectNumbersFit({{Panel()._lvlCaption.Get(), "TUBES"},
                          {Panel()._lvlTxt.Get(), "9999"},
                          {Panel()._undoTxt.Get(), "99"},
                          {Panel().movesTxt.Get(), GamePlayPanel::MovesText(888)}},
                         at + " game screen");
        Panel().starGoals->SetActive(true);
        ExpectNumbersFit({{Panel().threeStarsTxt.Get(), "888"}, {Panel().twoStarsTxt.Get(), "888"}},
                         at + " star goals");

        // The undo offer: its price.
        Panel().BuyUndo();
        Step();
        ExpectNumbersFit({{Offer().coin.Get(), "100"}}, at + " undo offer");
        Offer().Hide();
        Step();

        // The win panel: six doubled rewards, the chapter bar full, its gift.
        WinAndOpenPanel();
        ExpectNumbersFit({{Complete()._rewardText.Get(), "1280"},
                          {Complete().giftLevel.Get(), "20/20"},
                          {Complete().giftReward.Get(), "+100"},
                          {Complete()._txtLevel.Get(), "Level 9999"}},
                         at + " win panel");

        // The daily win: the most the streak pays, long streaks. A day a shape, so that
        // each win counts.
        eng::WallClock::Advance(std::chrono::hours(24));
        OpenMenu();
        Tap("MenuPanel/DailyButton");
        ASSERT_TRUE(StepUntilReal([] {
            const LevelManager* board = LevelManager::Instance();
            return eng::SceneManager::ActiveSceneName() == "Main" && board && board->Daily() &&
                   !Cover().Showing();
        }));
        Step(2);
        Win();
        ASSERT_TRUE(StepUntil([] { return DailyPanel().CurrentShowState() == ShowState::Show; }));
        Step();
        ExpectNumbersFit({{DailyPanel().rewardText.Get(), "+100"},
                          {DailyPanel().bestText.Get(), "BEST 8888"},
                          {DailyPanel().streakText.Get(), DailyCompletePanel::StreakLine(8888)}},
                         at + " daily win");
    }
}

}  // namespace
