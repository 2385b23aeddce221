#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

/// The pictures and sounds of the game scene's board, drawn and synthesised on first use and
/// kept for the whole run: every level loads the scene anew, and redrawing the art each time
/// would stall the switch. The sizes fix the board's proportions in world units.
namespace BoardArt {

/// Half the distance between two ball slots, in holder units.
inline constexpr float kBallRadius = 0.4f;
/// Distance between neighbouring holders in a row.
inline constexpr float kHolderDistance = 2.1f;
/// Ball picture size: the reference screen's ball, so the art stays sharp on large boards.
inline constexpr int kBallPixels = 112;

/// One tube look: the glass behind the balls and its reflections drawn over them.
struct TubeLook {
    eng::SpritePtr back, gloss;
};

/// Where the tube pictures sit on a holder: centre offset above the holder's origin and the
/// tube's world size. The origin is the bottom of the tube, where slot 0 rests.
struct TubeFrame {
    float centerY = 0;
    eng::Vec2 size;
};

const std::vector<eng::SpritePtr>& BallSprites();
const std::vector<TubeLook>& TubeLooks();
TubeFrame HolderTubeFrame();
/// A full-screen background, its natural world size the view of a board of up to six
/// holders on the reference screen.
const eng::SpritePtr& BackgroundSprite(int id);
/// The finish of a sorted tube: its cap, in the tube pictures' frame, and its halo, larger
/// by `kGlowMargin` pixels on every side and centred on the same point.
const eng::SpritePtr& TubeCapSprite();
const eng::SpritePtr& TubeGlowSprite();
inline constexpr int kGlowMargin = 40;
const eng::SpritePtr& SparkleSprite();
const eng::SpritePtr& ConfettiSprite();

const eng::AudioClipPtr& PopClip();
const eng::AudioClipPtr& PutClip();
const eng::AudioClipPtr& WinClip();
const eng::AudioClipPtr& CompleteClip();

}  // namespace BoardArt
