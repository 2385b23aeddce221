/*
 * Draws every picture of the set in parallel. The vectors get their final length first, then one
 * closure per picture is queued, and each closure assigns its result to its own slot, so no lock
 * is needed. The closures refer to locals of DrawArtSet, so RunAll has to finish them all before
 * the set is returned.
 */
#include "game/art/ArtSet.h"

#include <functional>

#include "engine/core/Jobs.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"

namespace art {

namespace {

// Runs independent drawing jobs on a few threads; each job writes only its own slot.
void RunAll(const std::vector<std::function<void()>>& jobs) {
    eng::Jobs::ParallelFor(jobs.size(), [&jobs](std::size_t i) { jobs[i](); });
}

}  // namespace

ArtSet DrawArtSet(const ArtSizes& z, int backgroundId) {
    // All resizing must stay ahead of the jobs: growing a vector while they run would move the
    // slots they write to.
    ArtSet set;
    set.balls.resize(std::size_t(BallColorCount()));
    set.tubes.resize(std::size_t(TubeLookCount()));
    set.tubeGloss.resize(std::size_t(TubeLookCount()));
    set.backgroundThumbs.resize(std::size_t(BackgroundCount()));
    set.icons.resize(std::size_t(kIconKindCount));
    set.glyphs.resize(std::size_t(kGlyphKindCount));
    set.buttons.resize(std::size_t(ButtonColor::Count));
    set.roundButtons.resize(std::size_t(ButtonColor::Count));
    set.tiles.resize(3);

    // The full-screen background goes first: it is the longest job.
    std::vector<std::function<void()>> jobs;
    jobs.push_back(
        [&] { set.background = Background(backgroundId, z.screenWidth, z.screenHeight); });
    // Body and gloss share this size, derived from the ball, so the gloss can be laid exactly over
    // the tube.
    const TubeSize tube = TubeSizeForBall(z.ball);
    for (int look = 0; look < TubeLookCount(); ++look) {
        // The index is captured by value because the loop has moved on by the time the job runs;
        // the rest is captured by reference.
        jobs.push_back(
            [&, look] { set.tubes[std::size_t(look)] = Tube(look, tube.width, tube.height); });
        jobs.push_back([&, look] {
            set.tubeGloss[std::size_t(look)] = TubeGloss(look, tube.width, tube.height);
        });
    }
    for (int c = 0; c < int(ButtonColor::Count); ++c) {
        jobs.push_back([&, c] {
            set.buttons[std::size_t(c)] = Button(ButtonColor(c), z.buttonWidth, z.buttonHeight);
        });
        jobs.push_back([&, c] {
            set.roundButtons[std::size_t(c)] = RoundButton(ButtonColor(c), z.roundButton);
        });
    }
    for (int b = 0; b < BackgroundCount(); ++b)
        jobs.push_back([&, b] {
            // Thumbnails are painted anew at their own size, including the one whose full-screen
            // version is drawn above.
            set.backgroundThumbs[std::size_t(b)] = Background(b, z.thumbWidth, z.thumbHeight);
        });
    for (int g = 0; g < BallColorCount(); ++g)
        jobs.push_back([&, g] { set.balls[std::size_t(g)] = Ball(g, z.ball); });
    for (int k = 0; k < kIconKindCount; ++k)
        jobs.push_back([&, k] { set.icons[std::size_t(k)] = Icon(IconKind(k), z.icon); });
    for (int k = 0; k < kGlyphKindCount; ++k)
        jobs.push_back([&, k] { set.glyphs[std::size_t(k)] = Glyph(GlyphKind(k), z.glyph); });
    for (int t = 0; t < 3; ++t)
        jobs.push_back([&, t] { set.tiles[std::size_t(t)] = LevelTile(TileState(t), z.tile); });
    jobs.push_back([&] { set.panel = PanelFrame(z.panelCorner, z.panelHeader); });
    RunAll(jobs);
    return set;
}

}  // namespace art
