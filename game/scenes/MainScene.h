#pragma once
#include "engine/core/GameObject.h"

/// The game scene: the board camera and background, the board with its holder and ball
/// templates, and the game screen's controller with the holder sparkle and the win confetti.
/// What a scene editor would hold for this scene is written down here.
namespace MainScene {

inline constexpr const char* kName = "Main";

/// Number of background placements: boards from 1 to this many holders get their own fit.
inline constexpr int kBackgroundFits = 16;
/// Extra width of a holder's tap area beyond its glass, so taps near the rim still count.
inline constexpr float kTapMargin = 0.3f;

/// Builds the scene into the current world; registered under kName.
void Build();

/// The holder template: a tube look per holder skin, the tap area over the tube, sounds.
eng::GameObject* MakeHolder(eng::GameObject* parent);
/// The ball template: a sprite look per colour.
eng::GameObject* MakeBall(eng::GameObject* parent);
/// A short burst of sparkles, built inactive.
eng::GameObject* MakeHolderEffect(eng::GameObject* parent);
/// Confetti over the whole screen, built inactive.
eng::GameObject* MakeWinEffect(eng::GameObject* parent);

}  // namespace MainScene
