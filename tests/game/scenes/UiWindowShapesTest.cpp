// Every screen and panel in windows of every shape: its buttons lie inside the game area and
// none covers another; the top bar's counters stay clear of the grid's back button; large
// numbers are shortened and the level badge holds four digits.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/CodeEntryPanel.h"
#include "game/menus/GameModePanel.h"
#include "game/menus/MadeBoardsPanel.h"
#include "game/menus/MakerPanel.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/GameScreenFixture.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"
#include "game/progress/MadeBoards.h"
#include "game/rules/BoardCode.h"
#include "game/rules/Deal.h"
#include "game/shop/ivShop.h"
#include "game/ui/PopUpPanel.h"
#include "support/SettleUi.h"
#include "support/WindowShapes.h"

namespace {

using eng::RectF;

using test::kShapes;
using test::Shape;

// A named object and its screen rectangle at the time it was collected. ExpectLaidOut reads the
// rectangle again from `object`, because settling the layout can move it; the shop check uses the
// stored one, taken after the layout has settled.
struct Item {
    std::string name;
    RectF rect;
    const eng::GameObject* object;
};

// Walks up the parents. An object counts as under itself, and a null object is under nothing.
bool Under(const eng::GameObject* o, const eng::GameObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

class UiWindowShapesTest : public GameScreenTest {
protected:
    // The screen size is static, so the portrait size is put back for the tests that follow.
    void TearDown() override {
        eng::Screen::SetSize(1080, 1920);
        GameScreenTest::TearDown();
    }
    /// The buttons shown under `root`, those scrolled in a list left out (the list clips them).
    static void Collect(eng::GameObject* root, std::vector<Item>& out) {
        // A hidden object ends the walk for its whole subtree. A panel that is not shown thus
        // yields no items, which ExpectLaidOut reports as a failure.
        if (!root || !root->ActiveSelf()) return;
        if (root->GetComponent<eng::ui::ScrollRect>()) return;
        auto* b = root->GetComponent<eng::ui::Button>();
        // A disabled button is left out, but the walk still goes on into its children. A button
        // nested in another is collected too, and ExpectLaidOut leaves such pairs uncompared.
        if (b && b->Enabled())
            out.push_back(
                {root->Name(), root->GetComponent<eng::ui::RectTransform>()->ScreenRect(), root});
        for (std::size_t i = 0; i < root->ChildCount(); ++i) Collect(root->Child(i), out);
    }
    // Finds the root by the first name and the rest below it: "MenuCanvas/MenuPanel" looks up
    // MenuCanvas in the world, then MenuPanel under it. A path without a slash gives the root
    // itself, and a missing root gives null.
    static eng::GameObject* Path(const std::string& path) {
        const auto slash = path.find('/');
        eng::GameObject* root = eng::App::Current().GetWorld().Find(path.substr(0, slash));
        return slash == std::string::npos || !root ? root : root->Find(path.substr(slash + 1));
    }
    /// The top bar's buttons and its counters' icons, which hang out of their pills.
    static void TopBar(std::vector<Item>& out) {
        eng::GameObject* bar = Path("SharedUI/TopBarCanvas/TopBar");
        // A failed ASSERT leaves only this helper; the calling test carries on with the items
        // gathered so far.
        ASSERT_NE(bar, nullptr);
        Collect(bar, out);
        // The icons are added by hand because Collect takes nothing but buttons.
        for (const char* icon : {"Coins/Icon", "Hearts/Icon"}) {
            eng::GameObject* go = bar->Find(icon);
            out.push_back({icon, go->GetComponent<eng::ui::RectTransform>()->ScreenRect(), go});
        }
    }
    void ExpectLaidOut(const std::vector<Item>& items, const std::string& where) {
        test::SettleUi();  // layout rows settle in a walk
        const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
        ASSERT_FALSE(items.empty()) << where;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Read after SettleUi(), since the rectangle stored in the item may date from before
            // the rows settled.
            const RectF r = items[i].object->GetComponent<eng::ui::RectTransform>()->ScreenRect();
            // Half a pixel of slack allows for rounding: in a window 1080 wide, a right edge at
            // 1080.4 passes and one at 1081 fails.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= w + 0.5f &&
                        r.YMax() <= h + 0.5f)
                << where << ": " << items[i].name << " leaves the game area";
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                // A button inside another one overlaps it by design, so parent and child are not
                // compared.
                if (Under(items[j].object, items[i].object) ||
                    Under(items[i].object, items[j].object))
                    continue;
                const RectF o = RectF::Intersect(
                    r, items[j].object->GetComponent<eng::ui::RectTransform>()->ScreenRect());
                // Two boxes collide when they share more than half a pixel in both directions.
                // Boxes that merely touch, such as 0 to 100 beside 100 to 200, share a width of 0
                // and pass.
                EXPECT_FALSE(o.w > 0.5f && o.h > 0.5f)
                    << where << ": " << items[i].name << " and " << items[j].name << " overlap";
            }
        }
    }
    /// Opens a shared panel and checks its buttons once it stands open.
    void ExpectPanel(ShowHidable* panel, const std::string& where) {
        ASSERT_NE(panel, nullptr) << where;
        panel->Show(true);
        // The panel's buttons may still be moving while it opens, so they are measured once it
        // reports Show.
        ASSERT_TRUE(StepUntil([&] { return panel->CurrentShowState() == ShowState::Show; }));
        Step();
        std::vector<Item> items;
        Collect(panel->gameObject(), items);
        ExpectLaidOut(items, where);
        // Closed at once and given a frame, so that it does not lie over the next panel under
        // test.
        panel->Hide(false);
        Step();
    }
};

// One pass per window shape. The menu's panels come first, while the menu scene is open; PlayBoard
// then moves to the game scene for the level, its panels and the heart offer, and the daily puzzle
// comes last. Each stage closes what it opened before the next begins.
TEST_F(UiWindowShapesTest, EveryScreenAndPanelKeepsItsButtonsInsideTheGameAreaAndApart) {
    for (Shape s : kShapes) {
        const std::string at = test::Name(s);
        // Set before OpenMenu(), so that the scene is built for this shape.
        eng::Screen::SetSize(s.w, s.h);
        // The number lies 647 below the largest 32-bit int, 2'147'483'647.
        ResourceManager::SetCoins(2'147'483'000);  // the widest coin count there is
        OpenMenu();
        Step(30);
        std::vector<Item> menu;
        Collect(Path("MenuCanvas/MenuPanel"), menu);
        // The bar's items join the menu's list, so that the two are also checked against each
        // other. The grid and the levels are handled the same way.
        TopBar(menu);
        ExpectLaidOut(menu, at + " menu");

        OpenGrid();
        std::vector<Item> grid;
        Collect(Grid().gameObject(), grid);
        TopBar(grid);
        // Collect skips hidden objects, so without this check a missing back button would let the
        // layout test pass unseen.
        ASSERT_TRUE(Path("SharedUI/TopBarCanvas/TopBar/BackButton")->ActiveInHierarchy());
        ExpectLaidOut(grid, at + " level grid");
        Grid().Hide(false);
        Step();

        auto* modes = Path("MenuCanvas")->GetComponentInChildren<MainMenu::GameModePanel>(true);
        ExpectPanel(modes, at + " modes");
        eng::GameObject* menuCanvas = Path("MenuCanvas");
        ExpectPanel(menuCanvas->GetComponentInChildren<MainMenu::CodeEntryPanel>(true),
                    at + " enter code");
        auto* maker = menuCanvas->GetComponentInChildren<MainMenu::MakerPanel>(true);
        ExpectPanel(maker, at + " maker");
        // The most tubes the maker lays out: two rows of eight.
        maker->ChangeColours(maker::kMaxColours);
        maker->ChangeEmpties(maker::kMaxEmpties);
        // Shown a second time, so that the layout is checked with the new tube counts as well as
        // with the ones it first opened with.
        ExpectPanel(maker, at + " maker, 16 tubes");
        // A board is stored before the panel opens, so that it is not checked with an empty list.
        madeboards::Add(boardcode::Write(deal::DealLevel(3, 5, 2)), 12);
        ExpectPanel(menuCanvas->GetComponentInChildren<MainMenu::MadeBoardsPanel>(true),
                    at + " my boards");
        SharedPanels::settingPanel()->Show(true);  // a plain panel: open at once
        Step();
        std::vector<Item> settings;
        Collect(SharedPanels::settingPanel()->gameObject(), settings);
        ExpectLaidOut(settings, at + " settings");
        SharedPanels::settingPanel()->Show(false);
        Step();
        ExpectPanel(SharedPanels::RatingPopUp(), at + " rating");
        ExpectPanel(SharedPanels::ConsentPanel(), at + " consent");

        // Four balls of each of two colours over five tubes, two of them empty. Level 1234 gives
        // the badge four digits.
        PlayBoard({{0, 0, 1}, {1, 1, 0}, {}, {}, {0, 1}}, 1234);
        std::vector<Item> level;
        Collect(Path("GameScreenCanvas/GamePlayPanel"), level);
        TopBar(level);
        ExpectLaidOut(level, at + " level");
        ExpectPanel(SharedPanels::PausePanel(), at + " pause");
        ExpectPanel(SharedPanels::TutorialPanel(), at + " how to play");
        ResourceManager::SetHeart(2);
        SharedPanels::topBar()->HeartStore();
        Step(30);
        // The offer must really be open here, or Collect would find nothing to measure.
        ASSERT_TRUE(Offer().gameObject()->ActiveSelf());
        std::vector<Item> offer;
        Collect(Offer().gameObject(), offer);
        ExpectLaidOut(offer, at + " heart offer");
        Offer().Hide();
        Step();

        // The daily puzzle's screen (no SKIP) and its own complete panel.
        ::LoadGameData daily{GameMode::Easy, {}, 0, 20810};
        daily.Level.map = {LevelColumn{{0, 0, 1}}, LevelColumn{{1, 1, 0}}, {}, {}};
        // The daily data carries level number 0, which is what ReachGame(0) waits for.
        Korvane::GameManager::LoadDaily(daily, false, 1);
        ASSERT_TRUE(ReachGame(0));
        std::vector<Item> dailyLevel;
        Collect(Path("GameScreenCanvas/GamePlayPanel"), dailyLevel);
        TopBar(dailyLevel);
        ExpectLaidOut(dailyLevel, at + " daily");
        // The complete panel is shown directly, without the daily board being won first.
        ExpectPanel(Game::UIManager::Instance()->_levelCompletePanel.Get(), at + " daily won");
    }
}

// A wide window stands the menu in two columns and gives the level grid more tiles a row and
// the shop more cards a row; a tall one keeps the portrait column. Everything stays inside
// the game area and apart, and the grid still opens on the row of the last completed level.
TEST_F(UiWindowShapesTest, AWideWindowSpreadsTheMenuTheGridAndTheShopOverItsWidth) {
    const auto rectOf = [](const eng::GameObject* go) {
        return go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    };
    for (Shape s : kShapes) {
        const std::string at = test::Name(s);
        SCOPED_TRACE(at);
        // Wide means wider than 4:3, worked out in whole numbers. 1920 x 1080 gives 5760 > 4320
        // and is wide; 1024 x 768 gives 3072 > 3072, which is false, so exactly 4:3 keeps the
        // portrait column.
        const bool wide = 3 * s.w > 4 * s.h;
        const float w = float(s.w), h = float(s.h);
        eng::Screen::SetSize(s.w, s.h);
        // Progress is stored before the menu opens, because the grid's opening row depends on it.
        ResourceManager::CompleteLevel(100);
        OpenMenu();
        Step(2);

        std::vector<Item> menu;
        Collect(Path("MenuCanvas/MenuPanel"), menu);
        TopBar(menu);
        ExpectLaidOut(menu, at + " menu");
        // The title and its tubes (boxes that overlap each other as drawn) keep inside and
        // clear of every button.
        for (const char* part : {"Title", "Subtitle", "Hero"}) {
            eng::GameObject* go = Path(std::string("MenuCanvas/MenuPanel/") + part);
            ASSERT_NE(go, nullptr) << part;
            // A fresh copy for each part: the title's boxes overlap each other, so they are
            // compared with the buttons but not among themselves.
            std::vector<Item> with = menu;
            with.push_back({part, rectOf(go), go});
            ExpectLaidOut(with, at + " menu");
        }
        const RectF play = rectOf(Path("MenuCanvas/MenuPanel/PlayButton"));
        const RectF hero = rectOf(Path("MenuCanvas/MenuPanel/Hero"));
        if (wide) {
            EXPECT_LE(hero.XMax(), w / 2) << "the title's tubes on the left";
            EXPECT_GE(play.x, w / 2) << "the buttons on the right";
        } else {
            EXPECT_NEAR(play.Center().x, w / 2, 1);
            EXPECT_NEAR(hero.Center().x, w / 2, 1);
            EXPECT_LT(hero.YMax(), play.y) << "the tubes over PLAY";
        }

        OpenGrid();
        test::SettleUi();
        const RectF frame = rectOf(Grid().gameObject());
        EXPECT_TRUE(frame.x >= -0.5f && frame.XMax() <= w + 0.5f && frame.y >= -0.5f &&
                    frame.YMax() <= h + 0.5f)
            << "the grid's frame leaves the game area";
        const float firstRow = rectOf(Tile(1).gameObject()).y;
        int columns = 0;
        RectF before{};
        // Counts the tiles whose top edge matches that of tile 1. In a grid of four a row, tile 5
        // lies lower, so the loop ends with columns = 4. The limit of 40 ends it in case the tiles
        // never wrap.
        for (int no = 1; no <= 40 && std::abs(rectOf(Tile(no).gameObject()).y - firstRow) < 0.5f;
             ++no, ++columns) {
            const RectF tile = rectOf(Tile(no).gameObject());
            EXPECT_TRUE(tile.x >= frame.x && tile.XMax() <= frame.XMax()) << "tile " << no;
            if (no > 1) {
                // Strictly greater, so neighbouring tiles need a gap between them.
                EXPECT_GT(tile.x, before.XMax()) << "tile " << no << " overlaps";
            }
            before = tile;
        }
        EXPECT_TRUE(wide ? columns > 4 : columns == 4) << columns << " tiles a row";
        // 100 levels done: the row of tile 100 stands at the top of the view.
        const int top = 100 / std::max(1, columns) * columns + 1;
        const RectF view = rectOf(Grid()._content->gameObject()->Parent());
        // `top` is the first tile of its row by whole division: 4 columns give 100 / 4 * 4 + 1 =
        // 101, and 6 give 16 * 6 + 1 = 97. The view is taken as 1640 - 144 - 50 = 1446 canvas
        // units high, so 17 * view.h / 1446 is a gap of 17 units in screen pixels.
        EXPECT_NEAR(rectOf(Tile(top).gameObject()).y, view.y + 17 * view.h / (1640 - 144 - 50),
                    1.5f)
            << "tile " << top << " opens the view";
        Grid().Hide(false);
        Step();

        Tap("MenuPanel/ShopButton");
        Step();
        test::SettleUi();
        eng::GameObject* shop = Path("MenuCanvas/ShopPanel");
        ASSERT_TRUE(shop && shop->ActiveSelf());
        std::vector<Item> cards;
        // Rounding the key keeps a row together when its cards differ by a fraction: tops of 299.8
        // and 300.2 both count under 300.
        std::map<int, int> rows;  // cards a row, by the rows' top edge
        for (auto& view : shop->GetComponent<Shop::ivShop>()->uiItems)
            if (view->gameObject()->ActiveInHierarchy()) {
                const RectF r = rectOf(view->gameObject());
                cards.push_back({view->gameObject()->Name(), r, view->gameObject()});
                ++rows[int(std::lround(r.y))];
            }
        ASSERT_GE(cards.size(), 4u);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Only the sides are checked, not the top and bottom edges.
            EXPECT_TRUE(cards[i].rect.x >= -0.5f && cards[i].rect.XMax() <= w + 0.5f)
                << cards[i].name << " leaves the game area";
            for (std::size_t j = i + 1; j < cards.size(); ++j) {
                const RectF o = RectF::Intersect(cards[i].rect, cards[j].rect);
                EXPECT_FALSE(o.w > 0.5f && o.h > 0.5f)
                    << cards[i].name << " and " << cards[j].name << " overlap";
            }
        }
        // `fewest` starts at 1 << 20, above any real row count, so the first row replaces it.
        // Seven cards as 4 + 3 pass the evenness check below, while 3 + 3 + 1 differ by 2 and
        // fail.
        int most = 0, fewest = 1 << 20;
        for (const auto& [y, n] : rows) most = std::max(most, n), fewest = std::min(fewest, n);
        EXPECT_TRUE(wide ? most > 2 : most == 2) << most << " cards a row";
        EXPECT_LE(most - fewest, 1) << "the rows share the cards evenly";
        // The top bar's back button has to close the shop as well as the grid.
        Tap(SharedPanels::topBar()->backButton->GetComponent<eng::ui::Button>());
        EXPECT_FALSE(shop->ActiveSelf());
    }
}

TEST_F(UiWindowShapesTest, CountersShowShortNumbersAndTheBadgeFourDigits) {
    OpenMenu();
    Step(5);
    ResourceManager::SetCoins(123'456);
    Step();
    // 123'456 coins are shown in whole thousands, without a fraction.
    EXPECT_EQ(SharedPanels::topBar()->coinCount->GetText(), "123K");
    PlayBoard({{0, 0}, {}, {0, 0}}, 1234);
    const eng::ui::Text* text = Panel()._lvlTxt.Get();
    auto* caption = Path("GameScreenCanvas/GamePlayPanel/LevelBadge/Caption");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(text->GetText(), "1234");
    // Four digits of the label's size fit its box, and the box stays off the caption.
    const RectF box = text->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    // The label's box is taken as 110 canvas units high, so its height in pixels gives the scale;
    // a box 55 pixels high means k = 0.5.
    const float k = box.h / 110;                        // screen pixels per canvas unit
    // Compared in canvas units, like the font size. At a font size of 60, for example, four digits
    // need 4 * 0.7 * 60 = 168 units.
    EXPECT_GE(box.w / k, 4 * 0.7f * text->FontSize());  // bold digits are about 0.7 em
    const RectF cap = caption->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    EXPECT_LE(cap.XMax(), box.x + 0.5f);
}

}  // namespace
