// Thousands of random taps over the real game, from the menu through levels, panels, offers
// and back, with the invariants checked after every frame: the balls of each colour stay the
// same on a board, hearts stay within 0..5, coins never go below nothing and progress never
// goes back. Most telling in the sanitizer build, where any fault on the way stops it.
#include <map>
#include <random>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "game/menus/MenuFixture.h"

namespace {

class RandomTapSoakTest : public MenuTest {};

/// Balls per colour of the board's value and of the holders on screen.
std::map<int, int> BallsPerColour(const LevelManager& board, bool onScreen) {
    std::map<int, int> count;
    if (onScreen) {
        for (const auto& h : board.Holders())
            if (h)
                for (const auto& b : h->Balls())
                    if (b) ++count[b->GroupId()];
    } else {
        for (const auto& column : board.Board().Columns())
            for (int g : column.values) ++count[g];
    }
    return count;
}

TEST_F(RandomTapSoakTest, InvariantsHoldThroughRandomTaps) {
    std::mt19937 rng(20261223);
    OpenMenu();
    int progress = 0;
    const LevelManager* board = nullptr;
    int boardLevel = -1;
    std::map<int, int> colours;
    int boards = 0, frames = 0;
    bool pressed = false;
    eng::Vec2 pressAt{};
    for (; frames < 30000; ++frames) {
        // Mostly at the holders while a board is up, otherwise anywhere on the screen.
        LevelManager* now = LevelManager::Instance();
        if (frames % 4 == 0) {
            std::uniform_real_distribution<float> x(0, float(eng::Screen::Width()));
            std::uniform_real_distribution<float> y(0, float(eng::Screen::Height()));
            eng::Vec2 at{x(rng), y(rng)};
            if (now && !now->Holders().empty() && rng() % 3 != 0) {
                const auto& h = now->Holders()[rng() % now->Holders().size()];
                if (h) {
                    const auto s = eng::Camera::Main()->WorldToScreenPoint(
                        h->transform().TransformPoint({0, 4 * h->BallRadius(), 0}));
                    at = {s.x, s.y};
                }
            }
            eng::Input::FeedPointerDown(at);
            Step();
            pressed = true;
            pressAt = at;
        } else {
            if (pressed) eng::Input::FeedPointerUp(pressAt);
            pressed = false;
            Step();
        }

        auto& store = App().Store();
        const int hearts = store.GetInt("GameHeart", 5);
        ASSERT_GE(hearts, 0) << "frame " << frames;
        ASSERT_LE(hearts, 5) << "frame " << frames;
        ASSERT_GE(store.GetInt("Coins", 5), 0) << "frame " << frames;
        const int completed = store.GetInt("All_Level_Complete", 0);
        ASSERT_GE(completed, progress) << "progress went back at frame " << frames;
        progress = completed;

        now = LevelManager::Instance();
        if (!now) continue;
        if (now != board || now->LevelNo() != boardLevel) {
            board = now;
            boardLevel = now->LevelNo();
            colours = BallsPerColour(*now, false);
            ++boards;
        }
        ASSERT_EQ(BallsPerColour(*now, false), colours) << "frame " << frames;
        ASSERT_EQ(BallsPerColour(*now, true), colours) << "frame " << frames;
    }
    EXPECT_GE(boards, 3) << "the taps should reach the game screen again and again";
}

}  // namespace
