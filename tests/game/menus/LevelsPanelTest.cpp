/*
 * Checks the menu's level grid, which lists the whole catalogue or just the levels of a chosen
 * mode under their own numbers. Progress is set first, then OpenMenu and OpenGrid build the
 * screen, because the grid takes its looks and its scroll position from the progress as it opens.
 * The tests then tap, drag and step frames, and compare view models, widgets and scroll position
 * with what that progress calls for. A level start shows up as a pending scene load or a showing
 * cover, so tests that expect no start look for these.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/Widgets.h"
#include "game/menus/LevelTileUI.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/AudioManager.h"

namespace {

// Two flags give three looks: locked, completed, and neither, which is a level that is open but
// not yet won.
struct Look {
    bool locked, completed;
};

/// What a player sees on a tile: its number, its face, and which marks are up.
void ExpectLooks(LevelTileUI& tile, int no, Look want) {
    const LevelTileUI::ViewModel& view = tile.MViewModel();
    EXPECT_EQ(view.No, no);
    EXPECT_EQ(view.Locked, want.locked) << "level " << no;
    EXPECT_EQ(view.Completed, want.completed) << "level " << no;
    EXPECT_EQ(tile._txt->GetText(), std::to_string(no));
    // A locked tile hides its coloured face by setting the alpha to 0; the image object itself is
    // not checked for being inactive.
    EXPECT_EQ(tile._fillImg->GetColor().a, want.locked ? 0.f : 1.f) << "level " << no;
    EXPECT_EQ(tile._lockMark->ActiveSelf(), want.locked) << "level " << no;
    EXPECT_EQ(tile._completeMark->ActiveSelf(), want.completed) << "level " << no;
}

TEST_F(MenuTest, FreshGridHasEveryCatalogueEntryWithOnlyTheFirstOpen) {
    OpenMenu();
    OpenGrid();
    auto& store = *ResourceManager::Instance();
    ASSERT_EQ(Grid().Tiles().size(), store.LevelList().size());
    ASSERT_EQ(Grid().Tiles().size(), std::size_t(ResourceManager::kCatalogueSize));
    ExpectLooks(Tile(1), 1, {false, false});
    // The view model is checked for each remaining level, while the widgets are compared only at
    // both ends of the locked range.
    for (int no = 2; no <= ResourceManager::kCatalogueSize; ++no) {
        ASSERT_TRUE(Tile(no).MViewModel().Locked) << no;
        ASSERT_EQ(Tile(no).MViewModel().Mode, int(store.GetLevelMode(no))) << no;
    }
    ExpectLooks(Tile(2), 2, {true, false});
    ExpectLooks(Tile(550), 550, {true, false});
    // Compares the levels by value; the next test compares addresses to show that the tile holds
    // no copy.
    EXPECT_EQ(*Tile(1).MViewModel().Level, store.GetLevel(1));
}

// Tiles refer to the store's levels, so a refresh copies no level; the allocations a refresh
// makes are counted in the level grid benchmark.
TEST_F(MenuTest, TilesReferToTheStoresLevelsAcrossRefreshes) {
    OpenMenu();
    OpenGrid();
    auto& store = *ResourceManager::Instance();
    // Giving the mode alone refills the grid but keeps the whole catalogue listed, so the tiles of
    // levels 1 to 550 can still be looked up by global number.
    for (GameMode mode : {GameMode::Hard, GameMode::Easy}) {
        Grid().SetGameMode(mode);
        for (int no : {1, 2, 177, 550})
            EXPECT_EQ(Tile(no).MViewModel().Level, &store.GetLevel(no)) << no;
    }
}

TEST_F(MenuTest, TilesShowCompletedOpenAndLockedAroundTheProgress) {
    // 549 and 550 test the end of the catalogue, and 600 is progress beyond it, where no tile may
    // be left locked.
    for (int c : {1, 10, 549, 550, 600}) {
        SCOPED_TRACE(c);
        ResourceManager::CompleteLevel(c);
        OpenMenu();
        OpenGrid();
        for (int no : {1, c - 1, c, c + 1, c + 2, 550}) {
            // The neighbours of c can fall outside the catalogue: c = 1 gives level 0, and c = 550
            // gives 551 and 552.
            if (no < 1 || no > 550) continue;
            // With c = 10, levels 9 and 10 are completed, 11 is open because 10 + 1 < 11 is false,
            // and 12 is the first locked one.
            ExpectLooks(Tile(no), no, {c + 1 < no, c >= no});
        }
    }
}

TEST_F(MenuTest, FirstOpeningScrollsTheLastCompletedRowToTheTop) {
    // The offset is the completed count divided by 4, cut to whole rows, times 217. So 3 stays at
    // 0, 4 gives 217, 10 gives two rows or 434, and 101 gives 25 rows. The row brought to the top
    // is the one with the next level to play.
    struct Case {
        int completed;
        float y;
    };
    // Rows of four tiles, 217 units apart; the grid's end stops the scroll.
    for (Case k : {Case{0, 0}, Case{3, 0}, Case{4, 217}, Case{10, 434}, Case{101, 25 * 217}}) {
        SCOPED_TRACE(k.completed);
        ResourceManager::CompleteLevel(k.completed);
        OpenMenu();
        OpenGrid();
        auto* content = Grid()._content->gameObject()->GetComponent<eng::ui::RectTransform>();
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, k.y);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
    }
}

TEST_F(MenuTest, ScrollNearTheEndOfTheGridStopsAtTheLastRow) {
    ResourceManager::CompleteLevel(5000);  // progress runs on past the catalogue
    OpenMenu();
    OpenGrid();
    auto* view = Grid()._content->gameObject()->Parent()->GetComponent<eng::ui::ScrollRect>();
    // Without a range to scroll, the normalised position would say nothing about reaching the end.
    ASSERT_GT(view->ScrollRange().y, 0);
    EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 0) << "the bottom of the grid shows";
    // The last tile is on screen and can be tapped.
    Tap(TileButton(550));
    // A start with the cover shows the cover first and one without it queues the load, so either
    // counts as a start.
    EXPECT_TRUE(eng::SceneManager::LoadPending() || Cover().Showing());
}

// A fling as a finger makes it: it moves a few frames and lifts, a frame later, where it last
// was. The grid glides on, slows down and comes to rest inside its range.
TEST_F(MenuTest, AFlungGridGlidesOnAndSettles) {
    struct Case {
        const char* what;
        int completed;
        float step;  // screen pixels per frame; negative pulls the grid down
        // False for the case that pulls against the end where the grid already rests: there is
        // nowhere to glide.
        bool glides;
    } cases[] = {
        {"towards the end", 0, -40, true},
        {"towards the start", 40, 40, true},
        {"against the start", 0, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 40 completed levels open the grid ten rows down, which leaves room to fling back towards
        // the start; 0 opens it at the very top.
        PrefManager::Set(keys::AllLevelComplete, c.completed);
        OpenMenu();
        OpenGrid();
        auto* view = Grid()._content->gameObject()->Parent()->GetComponent<eng::ui::ScrollRect>();
        auto* content = Grid()._content->gameObject()->GetComponent<eng::ui::RectTransform>();
        const float range = view->ScrollRange().y;
        eng::Vec2 at =
            view->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        eng::Input::FeedPointerDown(at);
        Step();
        // Six moves of 40 pixels, each in its own frame, give the scroll view a steady speed to
        // carry on with after the lift.
        for (int i = 0; i < 6; ++i) {
            at.y += c.step;
            eng::Input::FeedPointerMove(at);
            Step();
        }
        eng::Input::FeedPointerUp(at);
        Step();
        // Taken after the frame that handles the lift, so the distance measured next is glide and
        // not drag.
        const float released = content->AnchoredPosition().y;
        Step(10);
        const float later = content->AnchoredPosition().y;
        if (c.glides)
            EXPECT_GT(std::abs(later - released), 20) << "the grid moves on after the finger";
        else
            EXPECT_EQ(later, released);
        // Waits for a velocity of exactly zero, so the glide has to end and not just become too
        // slow to see. 600 frames bound the wait.
        ASSERT_TRUE(StepUntil([&] { return view->Velocity() == eng::Vec2{}; }, 600));
        const float rest = content->AnchoredPosition().y;
        Step(30);
        EXPECT_EQ(content->AnchoredPosition().y, rest) << "at rest it stays";
        // A glide may not come to rest beyond either end, so the offset has to lie between 0 and
        // the scroll range.
        EXPECT_GE(rest, 0);
        EXPECT_LE(rest, range);
        EXPECT_FALSE(eng::SceneManager::LoadPending()) << "no tile tapped by the drag";
    }
}

// A tap on the gliding grid catches it: the glide stops and no level starts from a tile that
// happened to slide under the finger.
TEST_F(MenuTest, ATapOnTheGlidingGridStopsItWithoutStartingALevel) {
    PrefManager::Set(keys::AllLevelComplete, 550);  // every tile opens a level
    OpenMenu();
    OpenGrid();
    auto* view = Grid()._content->gameObject()->Parent()->GetComponent<eng::ui::ScrollRect>();
    auto* content = Grid()._content->gameObject()->GetComponent<eng::ui::RectTransform>();
    // Starting halfway leaves room on both sides, so the glide is not cut short by an end of the
    // grid before the tap.
    view->SetVerticalNormalizedPosition(0.5f);
    eng::Vec2 at =
        view->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    eng::Input::FeedPointerDown(at);
    Step();
    for (int i = 0; i < 4; ++i) {
        at.y -= 40;
        eng::Input::FeedPointerMove(at);
        Step();
    }
    eng::Input::FeedPointerUp(at);
    // A few frames into the glide: the finger is up and the grid is still moving, as the velocity
    // check below confirms.
    Step(3);
    // The first tile fully on screen, and where it is.
    const auto shownTile = [this](eng::Vec2& centre) -> eng::ui::Button* {
        for (int no = 1; no <= 550; ++no) {
            eng::ui::Button* b = TileButton(no);
            centre = b->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
            // A tile scrolled out of view or covered by something else is not what the raycast
            // hits at its own centre, so it is passed over.
            if (eng::ui::EventSystem::Raycast(centre).button == b) return b;
        }
        return nullptr;
    };
    // Guards the setup: on a grid already at rest the tap would rightly start a level and the test
    // would prove nothing.
    ASSERT_NE(view->Velocity(), eng::Vec2{});
    // Also stores the found tile's centre in at, which the tap below uses, so the finger lands
    // squarely on a level button.
    ASSERT_NE(shownTile(at), nullptr);
    TapScreen(at);
    EXPECT_EQ(view->Velocity(), eng::Vec2{});
    const float caught = content->AnchoredPosition().y;
    Step(10);
    EXPECT_EQ(content->AnchoredPosition().y, caught);
    EXPECT_FALSE(eng::SceneManager::LoadPending());
    EXPECT_FALSE(Cover().Showing());
    // At rest, a tile on screen opens its level as before.
    eng::ui::Button* shown = shownTile(at);
    ASSERT_NE(shown, nullptr);
    Tap(shown);
    EXPECT_TRUE(eng::SceneManager::LoadPending() || Cover().Showing());
}

TEST_F(MenuTest, RefillsReuseTheTilesAndFollowNewProgress) {
    OpenMenu();
    OpenGrid();
    // The pointers serve as identities, to show that a refill reuses the same tile objects instead
    // of building new ones.
    std::vector<LevelTileUI*> first;
    for (auto& t : Grid().Tiles()) first.push_back(t.Get());
    // Comparing the child count as well catches extra tiles left under the content without being
    // in the grid's list.
    const std::size_t children = Grid()._content->gameObject()->ChildCount();

    Tap(MenuButton("LevelsPanel/CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Grid().Showing(); }));
    ResourceManager::CompleteLevel(2);
    // Opening the grid fills it again on its way in.
    OpenGrid();

    EXPECT_EQ(Grid()._content->gameObject()->ChildCount(), children);
    ASSERT_EQ(Grid().Tiles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(Grid().Tiles()[i].Get(), first[i]);
    // Level 2 is now completed, so 3 becomes open and 4 is the first locked tile; before the
    // refill 2 was locked as well.
    ExpectLooks(Tile(2), 2, {false, true});
    ExpectLooks(Tile(3), 3, {false, false});
    ExpectLooks(Tile(4), 4, {true, false});
}

// MODES lists the chosen mode's levels only, numbered within the mode with the global number
// under each; LEVELS lists every level again, and the grid's tiles are the same ones.
TEST_F(MenuTest, AChosenModeShowsItsOwnLevelsWithTheirGlobalNumbers) {
    auto& store = *ResourceManager::Instance();
    ResourceManager::CompleteLevel(20);
    OpenMenu();
    OpenGrid();  // every level first: the mode's list then leaves tiles over
    Tap(MenuButton("LevelsPanel/CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !Grid().Showing(); }));
    // The panel is found once and held by reference, since it stays in the same menu scene for the
    // whole test.
    ShowHidable& modes =
        *World().Find("MenuCanvas")->Find("GameModePanel")->GetComponent<ShowHidable>();
    Tap("MenuPanel/ModesButton");
    ASSERT_TRUE(StepUntil([&] { return modes.CurrentShowState() == ShowState::Show; }));
    // Closing the grid goes back to the choice of mode.
    for (GameMode mode : {GameMode::Hard, GameMode::Expert}) {
        SCOPED_TRACE(int(mode));
        Tap(mode == GameMode::Hard ? "GameModePanel/HARDButton" : "GameModePanel/EXPERTButton");
        ASSERT_TRUE(StepUntil([] { return Grid().CurrentShowState() == ShowState::Show; }));
        EXPECT_EQ(Grid().GameMode(), mode);

        // Maps a place in the mode's list to a global level number: tile k shows k + 1 as its own
        // number and numbers[k] beneath it.
        const std::vector<int> numbers = store.NumbersOf(mode);
        ASSERT_GT(numbers.size(), 50u);
        // The tile count stays at the catalogue size in a mode's list; surplus tiles are switched
        // off, not removed.
        ASSERT_EQ(Grid().Tiles().size(), std::size_t(ResourceManager::kCatalogueSize));
        // The first two and the last tile show that the own numbers run without gaps, whatever the
        // global numbers are.
        for (std::size_t k : {std::size_t(0), std::size_t(1), numbers.size() - 1}) {
            LevelTileUI& tile = *Grid().Tiles()[k];
            const int no = numbers[k];
            SCOPED_TRACE("own level " + std::to_string(k + 1));
            EXPECT_TRUE(tile.gameObject()->ActiveSelf());
            EXPECT_EQ(store.GetLevelMode(no), mode);
            EXPECT_EQ(tile._txt->GetText(), std::to_string(k + 1));
            EXPECT_TRUE(tile._globalTxt->gameObject()->ActiveSelf());
            EXPECT_EQ(tile._globalTxt->GetText(), "LEVEL " + std::to_string(no));
            EXPECT_EQ(tile.MViewModel().No, no);
            EXPECT_EQ(tile.MViewModel().Completed, no <= 20);
            // With 20 levels completed, global level 21 is open and anything above it is locked,
            // however low its number within the mode.
            EXPECT_EQ(tile.MViewModel().Locked, no > 21) << "progress is the global one";
        }
        // Tiles count from 0, so index numbers.size() is the first one past the list.
        EXPECT_FALSE(Grid().Tiles()[numbers.size()]->gameObject()->ActiveSelf())
            << "no tile past the mode's last level";
        Tap(MenuButton("LevelsPanel/CloseButton"));
        ASSERT_TRUE(StepUntil([] { return !Grid().Showing(); }));
    }
    Tap(MenuButton("GameModePanel/CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return !modes.Showing(); }));

    OpenGrid();
    // Easy is reported although the full list is showing, so the mode value alone does not tell
    // whether the grid is filtered.
    EXPECT_EQ(Grid().GameMode(), GameMode::Easy);
    for (int no : {1, 21, 550}) {
        EXPECT_TRUE(Tile(no).gameObject()->ActiveSelf());
        EXPECT_EQ(Tile(no)._txt->GetText(), std::to_string(no));
        // Tiles are reused, so the second number has to be switched off again when the full list
        // returns.
        EXPECT_FALSE(Tile(no)._globalTxt->gameObject()->ActiveSelf());
    }
}

// The padlock of a locked tile sat over the last digit of three-digit numbers. It stays clear
// of the number's line (font size high, over the box's whole width), and so does the global
// number of a mode's list.
TEST_F(MenuTest, ThePadlockAndTheGlobalNumberKeepClearOfTheTilesNumber) {
    const auto rectOf = [](eng::GameObject* go) {
        return go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    };
    const auto overlap = [](eng::RectF a, eng::RectF b) {
        const eng::RectF both = eng::RectF::Intersect(a, b);
        // An intersection without width or height has area 0, so rectangles that merely share an
        // edge do not count as overlapping.
        return both.w * both.h;
    };
    const auto numberLine = [&](LevelTileUI& tile) {
        // Font sizes are in layout units and rectangles in screen pixels. The tile's screen width
        // over its layout width gives the factor between them, whatever the canvas scale.
        const float unit =
            rectOf(tile.gameObject()).w / MenuScene::kTileSize;  // screen px per unit
        const eng::RectF box = rectOf(tile._txt->gameObject());
        const float line = tile._txt->FontSize() * unit;
        // The strip is as tall as the font and as wide as the text box, centred on it. That is
        // wider than short numbers need, so the check is on the strict side.
        return eng::RectF{box.x, box.Center().y - line / 2, box.w, line};
    };
    OpenMenu();
    OpenGrid();
    // Locked levels with one, two and three digits, since longer numbers reach further across the
    // tile.
    for (int no : {9, 99, 451, 550}) {
        SCOPED_TRACE(no);
        LevelTileUI& tile = Tile(no);
        ASSERT_TRUE(tile._lockMark->ActiveInHierarchy());
        EXPECT_EQ(overlap(numberLine(tile), rectOf(tile._lockMark.Get())), 0.f);
    }
    // The second argument limits the list to the mode's own levels, which is what brings up the
    // global number checked below.
    Grid().SetGameMode(GameMode::Expert, true);
    Step();
    // Indexes 0 and 98 carry the own numbers 1 and 99.
    for (std::size_t k : {std::size_t(0), std::size_t(98)}) {
        SCOPED_TRACE(k);
        LevelTileUI& tile = *Grid().Tiles()[k];
        ASSERT_TRUE(tile._globalTxt->gameObject()->ActiveInHierarchy());
        const eng::RectF global = rectOf(tile._globalTxt->gameObject());
        const float unit = rectOf(tile.gameObject()).w / MenuScene::kTileSize;
        // A strip 26 units high about the middle of the text box. With a centre at y = 100 and 2
        // pixels per unit it runs from 74 to 126.
        const eng::RectF globalLine{global.x, global.Center().y - 13 * unit, global.w, 26 * unit};
        EXPECT_EQ(overlap(numberLine(tile), globalLine), 0.f);
        EXPECT_EQ(overlap(globalLine, rectOf(tile._lockMark.Get())), 0.f);
    }
}

/// WCAG contrast of two colours (1 to 21).
float Contrast(eng::Color a, eng::Color b) {
    // Relative luminance: each channel is turned from sRGB to linear light and then weighted, with
    // green counting most and blue least.
    const auto lum = [](eng::Color c) {
        const auto lin = [](float v) {
            return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    const float x = lum(a), y = lum(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// "SKIPPED" on a skipped level's tile was grey on the green face; its edge (the outline, or
// the letters without one) now stands out from the face under it.
TEST_F(MenuTest, TheSkippedMarkCanBeReadOnTheCompletedFace) {
    ResourceManager::RecordSkip(1);
    OpenMenu();
    OpenGrid();
    LevelTileUI& tile = Tile(1);
    ASSERT_TRUE(tile._skippedMark->ActiveInHierarchy());
    const auto* text = tile._skippedMark->GetComponentInChildren<eng::ui::Text>();
    ASSERT_NE(text, nullptr);
    const int size = int(MenuScene::kTileSize);
    // The face is painted again at one pixel per layout unit, so the colour under the mark can be
    // read from the picture without rendering the screen.
    const eng::Image face = art::LevelTile(art::TileState::Completed, size);
    const auto px = face.At(size / 2, size - 40);  // under the mark's middle
    // Pixels hold 0 to 255 while Contrast expects 0 to 1.
    const eng::Color under{px.r / 255.f, px.g / 255.f, px.b / 255.f, 1};
    // With an outline, the letters touch the outline and the outline touches the face, so both
    // pairs must reach 4.5, the WCAG AA minimum for normal text. Without one, the letters meet the
    // face directly.
    if (text->OutlineWidth() > 0) {
        EXPECT_GE(Contrast(text->OutlineColor(), under), 4.5f);
        EXPECT_GE(Contrast(text->GetColor(), text->OutlineColor()), 4.5f)
            << "the letters against their outline";
    } else {
        EXPECT_GE(Contrast(text->GetColor(), under), 4.5f);
    }
}

TEST_F(MenuTest, CompletedTileReplaysItsLevelAndSpendsAHeart) {
    ResourceManager::CompleteLevel(5);
    ResourceManager::SetHeart(3);
    OpenMenu();
    OpenGrid();
    // Clicks made while opening the grid are already counted, so the tap is measured as a
    // difference.
    const int clicks = Clicks();
    Tap(TileButton(5));
    EXPECT_EQ(Clicks(), clicks + 1);
    // Checked before the new scene is reached: the heart goes with the tap, not with the board's
    // start.
    EXPECT_EQ(ResourceManager::Heart(), 2);
    ASSERT_TRUE(ReachScene("Main"));

    auto& store = *ResourceManager::Instance();
    // The mode is looked up by level number, since the full list holds levels of more than one
    // mode.
    const ::LoadGameData want{store.GetLevelMode(5), store.GetLevel(5), 5};
    EXPECT_EQ(Korvane::GameManager::LoadGameData(), want);
    LevelManager* board = LevelManager::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LevelNo(), 5);
    EXPECT_EQ(board->Level(), want.Level);
    EXPECT_EQ(board->GameMode(), want.GameMode);
    EXPECT_EQ(ResourceManager::Heart(), 2) << "one heart per level start";
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), 5) << "a replay leaves the progress";
}

int Played(const char* clip) {
    int n = 0;
    // Counts over the whole recorded history, so a test that expects 1 also rules out an earlier
    // play. The comparison adds 0 or 1 for each entry.
    for (auto& p : eng::Audio::Recording()->History()) n += p.clip == clip;
    return n;
}

TEST_F(MenuTest, LockedTileShakesAndKnocksButStartsNothing) {
    OpenMenu();
    OpenGrid();
    const int clicks = Clicks();
    // With no progress only level 1 is open, so tile 3 is locked.
    Tap(TileButton(3));
    EXPECT_EQ(Played("locked"), 1) << "the soft knock";
    EXPECT_TRUE(Tile(3).Shaking());
    float reach = 0;
    // The condition runs between frames, so it doubles as a probe that keeps the widest sideways
    // offset seen until the shake ends.
    const bool rested = StepUntil([&] {
        reach = std::max(reach, std::abs(Tile(3).transform().LocalPosition().x));
        return !Tile(3).Shaking();
    });
    EXPECT_TRUE(rested);
    EXPECT_GT(reach, LevelTileUI::kShakeReach / 3) << "a shake the eye can see";
    EXPECT_LE(reach, LevelTileUI::kShakeReach);
    EXPECT_EQ(Tile(3).transform().LocalPosition(), eng::Vec3{}) << "back where the grid put it";
    EXPECT_FALSE(Tile(4).Shaking()) << "only the tapped tile";
    // Two seconds at 60 frames each, long enough for a wrongly started load, cover or heart offer
    // to show itself.
    Step(120);
    EXPECT_EQ(Clicks(), clicks + 1) << "the click sound still plays";
    EXPECT_EQ(ResourceManager::Heart(), 5);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(Cover().Showing());
    EXPECT_FALSE(Offer().gameObject()->ActiveSelf());
    // The record is still the default one, so the tap never got as far as asking for a level.
    EXPECT_EQ(Korvane::GameManager::LoadGameData(), ::LoadGameData{});
    EXPECT_EQ(Grid().CurrentShowState(), ShowState::Show);
}

TEST_F(MenuTest, ALockedTileClosedMidShakeComesBackAtRest) {
    OpenMenu();
    OpenGrid();
    Tap(TileButton(3));
    ASSERT_TRUE(Tile(3).Shaking());
    AudioManager::SetIsSoundEnable(false);
    Tap(TileButton(3));
    // The single knock is from the first tap, made with the sound on; the second tap shakes the
    // tile without adding another.
    EXPECT_EQ(Played("locked"), 1) << "no knock with the sound off";
    Step(3);
    ASSERT_TRUE(Tile(3).Shaking());
    // The tile must be off its place when the grid closes, or the reset checked below would pass
    // without doing anything.
    ASSERT_NE(Tile(3).transform().LocalPosition(), eng::Vec3{});
    Grid().Hide(false);
    // No Step comes between: closing the grid itself ends the shake and puts the tile back, since
    // a hidden tile could not finish the movement.
    EXPECT_FALSE(Tile(3).Shaking());
    EXPECT_EQ(Tile(3).transform().LocalPosition(), eng::Vec3{});
    // The switch is set through a static call and not on an object of the fixture, so the test
    // puts it back itself.
    AudioManager::SetIsSoundEnable(true);
}

TEST_F(MenuTest, TopBarBackButtonComesWithTheGridAndClosesIt) {
    OpenMenu();
    TopbarPanel* bar = SharedPanels::topBar();
    ASSERT_TRUE(bar->gameObject()->ActiveSelf()) << "the menu shows the top bar";
    EXPECT_FALSE(bar->isGameplay);
    // The bar is shown on the menu from the start, but its back button stays off until there is a
    // grid to close.
    EXPECT_FALSE(bar->backButton->ActiveSelf());
    OpenGrid();
    ASSERT_TRUE(bar->backButton->ActiveSelf());
    // Goes through a real tap on the bar's button rather than the grid's own close button, which
    // other tests use.
    Tap(bar->backButton->GetComponent<eng::ui::Button>());
    ASSERT_TRUE(StepUntil([] { return !Grid().Showing(); }));
    EXPECT_FALSE(bar->backButton->ActiveSelf());
    // Back closes just the grid and does not leave the menu scene.
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
