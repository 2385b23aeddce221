#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/HolderLayout.h"

class GamePlayPanel;
class LevelCompletePanel;

namespace Game {
class UIManager;
}

/// The game screen's own panels, as a scene editor would place them: the gameplay overlay
/// with the boosters and the help pointer, and the level-complete panel with its cheering
/// lines. The shared panels (top bar, offers, pause, tutorial) come from the shared UI.
namespace GameScreenPanels {

/// Sorting order of the game screen's canvas: above the board, under the shared top bar.
inline constexpr int kCanvasOrder = 20;

/// Canvas units of the 1920-high reference screen that the game screen keeps clear of the
/// board: from the top edge down to the lower edge of the level badge's row (with the top bar
/// above it), and from the bottom edge up to the boosters and the how-to-play line over them.
float HeaderDepth();
float BoosterHeight();
/// The room the game screen's panels leave the board on a screen of `width` x `height`
/// pixels: under the header, over the boosters; in a wide screen the boosters stand in a
/// column on the right and the room ends at the column.
HolderLayout::Room BoardRoom(int width, int height);

/// Builds both panels on a canvas of their own and hands the level-complete panel to
/// `screen`. Call after the board exists.
void Build(Game::UIManager* screen);

GamePlayPanel* BuildGamePlayPanel(eng::GameObject* canvas);
LevelCompletePanel* BuildLevelCompletePanel(eng::GameObject* canvas);
/// The three stars of a win panel, under its header, the middle one larger.
std::vector<eng::Handle<eng::ui::Image>> WinStars(eng::GameObject* frame);
/// A win panel's coins: a coin and the amount on a soft band `y` under the frame's top (a
/// child "RewardBand" of the frame); returns the amount's label.
eng::ui::Text* RewardBand(eng::GameObject* frame, float y);
/// The coins of the win's show, built inactive at `target` (top-anchored in `frame`, where
/// the reward's coin stands), each with its "Fly" state from over the stars.
std::vector<eng::Handle<eng::Animator>> FlyingCoins(eng::GameObject* frame, eng::Vec2 target);
/// The foot of a free board's win panel: MENU on the left (named "ContinueButton", the
/// level-complete panel's way on, so Enter takes it too), SHOW in the middle and SHARE on the
/// right.
void MenuAndShare(eng::GameObject* frame, std::function<void()> menu, std::function<void()> share);
/// The world object that the help animation pulses: a pointer over a holder, built inactive.
eng::GameObject* BuildHelpPointer();
/// The same pointer under another name and tint (the hint's arrow).
eng::GameObject* BuildHelpPointer(const std::string& name, eng::Color color);

}  // namespace GameScreenPanels
