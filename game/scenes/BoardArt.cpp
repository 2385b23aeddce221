/*
 * Makes the board's sprites and sound clips on first request and keeps them in function-local
 * statics, so later calls return the same objects. The pictures go through Scalable, which pairs a
 * layout size with a painter that is called with the pixel size wanted. Balls, tubes, cap and halo
 * share the scale of PixelsPerUnit, and that is what makes them fit together on a holder; the
 * backgrounds take their scale from the camera's view instead.
 */
#include "game/scenes/BoardArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/art/ArtCache.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Glyphs.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/audio/Sounds.h"
#include "game/board/HolderLayout.h"
#include "game/scenes/SoundClips.h"

namespace BoardArt {
namespace {

// The art puts neighbouring slot centres this many ball diameters apart.
constexpr float kSlotPitchInBalls = 1.01f;

// Slots are 2 * 0.4 = 0.8 units apart and that is 1.01 balls, so a ball is about 0.792 units wide
// and neighbours keep a thin gap.
float BallWorldDiameter() {
    return 2 * kBallRadius / kSlotPitchInBalls;
}

// 112 pixels over 0.792 units is about 141.4 pixels per unit. Changing the ball's pixel size
// changes this too, so world sizes stay as they are.
float PixelsPerUnit() {
    return float(kBallPixels) / BallWorldDiameter();
}

// Art laid out at `width` x `height` and painted at the pixels it is shown at, the first time
// it is shown at them (or read back from the art cache).
eng::SpritePtr Scalable(std::string key, int width, int height,
                        std::function<eng::Image(int, int)> draw, eng::Sprite::Def def) {
    return eng::Sprite::CreateScalable(width, height,
                                       art::CachedPainter(std::move(key), std::move(draw)), def);
}

}  // namespace

// The index in the vector is the colour number given to art::Ball, and it is part of the key so
// that each colour has its own entry.
const std::vector<eng::SpritePtr>& BallSprites() {
    static const std::vector<eng::SpritePtr> sprites = [] {
        std::vector<eng::SpritePtr> out;
        for (int g = 0; g < art::BallColorCount(); ++g)
            out.push_back(Scalable("ball/" + std::to_string(g), kBallPixels, kBallPixels,
                                   [g](int w, int) { return art::Ball(g, w); }, {PixelsPerUnit()}));
        return out;
    }();
    return sprites;
}

// Glass and gloss of a look have the same layout size and scale, so the reflections drawn over the
// balls line up with the glass behind them.
const std::vector<TubeLook>& TubeLooks() {
    static const std::vector<TubeLook> looks = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        std::vector<TubeLook> out;
        for (int look = 0; look < art::TubeLookCount(); ++look)
            out.push_back(
                {Scalable("tube/" + std::to_string(look), size.width, size.height,
                          [=](int w, int h) { return art::Tube(look, w, h); }, {PixelsPerUnit()}),
                 Scalable("tube-gloss/" + std::to_string(look), size.width, size.height,
                          [=](int w, int h) { return art::TubeGloss(look, w, h); },
                          {PixelsPerUnit()})});
        return out;
    }();
    return looks;
}

TubeFrame HolderTubeFrame() {
    const auto size = art::TubeSizeForBall(kBallPixels);
    const auto layout = art::TubeLayoutFor(size.width, size.height);
    const float ppu = PixelsPerUnit();
    // Slot 0 of the picture (y down from its top) must land on slot 0 of the holder.
    TubeFrame f;
    // bottomSlotY less half the height is how far slot 0 lies below the picture's centre, and slot
    // 0's own centre is one kBallRadius above the origin. With a picture 800 high and the slot at
    // 700, the centre goes to 0.4 + 300 / 141.4, about 2.52 units up.
    f.centerY = kBallRadius + (layout.bottomSlotY - float(size.height) / 2) / ppu;
    f.size = {float(size.width) / ppu, float(size.height) / ppu};
    return f;
}

const eng::SpritePtr& BackgroundSprite(int id) {
    static std::map<int, eng::SpritePtr> cache;
    // A new id gets a null entry here, filled just below. Map entries do not move when others are
    // added, so references returned earlier stay valid.
    auto& slot = cache[id];
    if (!slot) {
        constexpr int kWidth = 1080, kHeight = 1920;
        float width = 0;
        // Called for the `width` it fills in; the positions it returns are not used.
        HolderLayout::PositionsForHolders(6, kHolderDistance, {}, kWidth, kHeight, width);
        // The camera size is half the view's height. Dividing the picture's 1920 pixels by the
        // full height makes the sprite exactly as tall as that view.
        const float viewHeight = 2 * HolderLayout::CameraSizeFor(width, kWidth, kHeight);
        // Every background is registered at start-up but at most one is on screen.
        slot = Scalable("background/" + std::to_string(id), kWidth, kHeight,
                        [id](int w, int h) { return art::Background(id, w, h); },
                        {float(kHeight) / viewHeight});
    }
    return slot;
}

// Laid out at the tube pictures' size and scale, so HolderTubeFrame places it as well.
const eng::SpritePtr& TubeCapSprite() {
    static const eng::SpritePtr s = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        return Scalable("tube-cap", size.width, size.height,
                        [](int w, int h) { return art::TubeCap(w, h); }, {PixelsPerUnit()});
    }();
    return s;
}

const eng::SpritePtr& TubeGlowSprite() {
    static const eng::SpritePtr s = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        // Layout size with the margin on both sides; the painter keeps this `w` to work out the
        // scale it is asked to paint at.
        const int w = size.width + 2 * kGlowMargin, h = size.height + 2 * kGlowMargin;
        return Scalable("tube-glow", w, h,
                        [w](int pw, int ph) {
                            // The margin scales with the tube inside it.
                            const int margin =
                                int(std::lround(float(kGlowMargin) * float(pw) / float(w)));
                            // Painted at twice the layout width, the margin is 80 and what is left
                            // is a tube of exactly twice its size.
                            return art::TubeGlow(pw - 2 * margin, ph - 2 * margin, margin);
                        },
                        {PixelsPerUnit()});
    }();
    return s;
}

// 64 pixels at 128 per unit: half a world unit across.
const eng::SpritePtr& SparkleSprite() {
    static const eng::SpritePtr s =
        Scalable("glyph/sparkle", 64, 64,
                 [](int w, int) { return art::Glyph(art::GlyphKind::Sparkle, w); }, {128});
    return s;
}

// Half a unit as well, from 48 pixels at 96 per unit.
const eng::SpritePtr& ConfettiSprite() {
    static const eng::SpritePtr s =
        Scalable("glyph/confetti", 48, 48,
                 [](int w, int) { return art::Glyph(art::GlyphKind::Confetti, w); }, {96});
    return s;
}

// Each clip is made at its first call, so that call bears the cost of the synthesis.
const eng::AudioClipPtr& PopClip() {
    static const eng::AudioClipPtr c = SoundClip(sfx::SoundKind::Pop);
    return c;
}
const eng::AudioClipPtr& PutClip() {
    static const eng::AudioClipPtr c = SoundClip(sfx::SoundKind::Put);
    return c;
}
const eng::AudioClipPtr& WinClip() {
    static const eng::AudioClipPtr c = SoundClip(sfx::SoundKind::Win);
    return c;
}
const eng::AudioClipPtr& CompleteClip() {
    static const eng::AudioClipPtr c = SoundClip(sfx::SoundKind::Complete);
    return c;
}

}  // namespace BoardArt
