#include "game/scenes/BoardArt.h"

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

float BallWorldDiameter() {
    return 2 * kBallRadius / kSlotPitchInBalls;
}

float PixelsPerUnit() {
    return float(kBallPixels) / BallWorldDiameter();
}

// Art of a known size, drawn (or read back from the art cache) the first time it is shown.
eng::SpritePtr Deferred(std::string key, int width, int height, std::function<eng::Image()> draw,
                        eng::Sprite::Def def) {
    return eng::Sprite::CreateDeferred(
        width, height,
        [key = std::move(key), draw = std::move(draw)] { return art::CachedArt(key, draw); }, def);
}

}  // namespace

const std::vector<eng::SpritePtr>& BallSprites() {
    static const std::vector<eng::SpritePtr> sprites = [] {
        std::vector<eng::SpritePtr> out;
        for (int g = 0; g < art::BallColorCount(); ++g)
            out.push_back(Deferred("ball/" + std::to_string(g) + "/" + std::to_string(kBallPixels),
                                   kBallPixels, kBallPixels,
                                   [g] { return art::Ball(g, kBallPixels); }, {PixelsPerUnit()}));
        return out;
    }();
    return sprites;
}

const std::vector<TubeLook>& TubeLooks() {
    static const std::vector<TubeLook> looks = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        std::vector<TubeLook> out;
        const std::string dims = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (int look = 0; look < art::TubeLookCount(); ++look)
            out.push_back(
                {Deferred("tube/" + std::to_string(look) + "/" + dims, size.width, size.height,
                          [=] { return art::Tube(look, size.width, size.height); },
                          {PixelsPerUnit()}),
                 Deferred("tube-gloss/" + std::to_string(look) + "/" + dims, size.width,
                          size.height,
                          [=] { return art::TubeGloss(look, size.width, size.height); },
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
    f.centerY = kBallRadius + (layout.bottomSlotY - float(size.height) / 2) / ppu;
    f.size = {float(size.width) / ppu, float(size.height) / ppu};
    return f;
}

const eng::SpritePtr& BackgroundSprite(int id) {
    static std::map<int, eng::SpritePtr> cache;
    auto& slot = cache[id];
    if (!slot) {
        constexpr int kWidth = 1080, kHeight = 1920;
        float width = 0;
        HolderLayout::PositionsForHolders(6, kHolderDistance, {}, kWidth, kHeight, width);
        const float viewHeight = 2 * HolderLayout::CameraSizeFor(width, kWidth, kHeight);
        // Every background is registered at start-up but at most one is on screen.
        slot = Deferred("background/" + std::to_string(id) + "/" + std::to_string(kWidth) + "x" +
                            std::to_string(kHeight),
                        kWidth, kHeight, [id] { return art::Background(id, kWidth, kHeight); },
                        {float(kHeight) / viewHeight});
    }
    return slot;
}

const eng::SpritePtr& TubeCapSprite() {
    static const eng::SpritePtr s = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        return Deferred("tube-cap/" + std::to_string(size.width) + "x" + std::to_string(size.height),
                        size.width, size.height,
                        [=] { return art::TubeCap(size.width, size.height); }, {PixelsPerUnit()});
    }();
    return s;
}

const eng::SpritePtr& TubeGlowSprite() {
    static const eng::SpritePtr s = [] {
        const auto size = art::TubeSizeForBall(kBallPixels);
        const int w = size.width + 2 * kGlowMargin, h = size.height + 2 * kGlowMargin;
        return Deferred("tube-glow/" + std::to_string(w) + "x" + std::to_string(h), w, h,
                        [=] { return art::TubeGlow(size.width, size.height, kGlowMargin); },
                        {PixelsPerUnit()});
    }();
    return s;
}

const eng::SpritePtr& SparkleSprite() {
    static const eng::SpritePtr s = Deferred(
        "glyph/sparkle/64", 64, 64, [] { return art::Glyph(art::GlyphKind::Sparkle, 64); }, {128});
    return s;
}

const eng::SpritePtr& ConfettiSprite() {
    static const eng::SpritePtr s = Deferred(
        "glyph/confetti/48", 48, 48, [] { return art::Glyph(art::GlyphKind::Confetti, 48); }, {96});
    return s;
}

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
