/*
 * Draws the game's art and sounds into files in one directory, so they can be looked at and
 * listened to outside the game. Each kind of art gets a contact sheet that is filled, rendered and
 * saved before the next begins; the sounds follow as WAV files and the mock screens come last.
 * Drawing times for the backgrounds and for the whole art set are printed along the way.
 */
#include <cstdio>
#include <string>

#include <chrono>
#include "ContactSheet.h"
#include "Mock.h"
#include "game/art/ArtSet.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Canvas.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/art/Widgets.h"
#include "game/audio/Sounds.h"

using namespace artpreview;

int main(int argc, char** argv) {
    // Without an argument the files go to the current directory. Each file name brings its own
    // leading slash, so the argument needs none at its end.
    const std::string dir = argc > 1 ? argv[1] : ".";
    ContactSheet balls(1400, {236, 238, 244, 255});
    for (int size : {128, 64, 40}) {
        for (int g = 0; g < art::BallColorCount(); ++g) balls.Add(art::Ball(g, size));
        // Closes the row so that each size starts on a fresh one; a run too long for one row has
        // already wrapped inside Add.
        balls.NewRow();
    }
    SavePng(balls.Render(), dir + "/balls.png");
    ContactSheet tubes(1400, {200, 214, 236, 255});
    const art::TubeSize ts = art::TubeSizeForBall(112);
    for (int look = 0; look < art::TubeLookCount(); ++look) {
        art::Canvas cv(art::Tube(look, ts.width, ts.height));
        const art::TubeLayout l = art::TubeLayoutFor(ts.width, ts.height);
        // The diameter is rounded to whole pixels first and the offsets below use the rounded
        // value, so the ball stays centred on its slot at the size really drawn.
        const int d = int(l.ballDiameter + 0.5f);
        // Each look shows the next three balls: look 0 has 0 to 2, look 2 has 6 to 8.
        for (int s = 0; s < 3; ++s)
            cv.Draw(art::Ball(look * 3 + s, d), int(l.centerX - d / 2.f + 0.5f),
                    int(art::TubeSlotY(l, s) - d / 2.f + 0.5f));
        cv.Draw(art::TubeGloss(look, ts.width, ts.height), 0, 0);
        // The bare tube goes beside the filled one, so the same look can be judged with and
        // without balls.
        tubes.Add(art::Tube(look, ts.width, ts.height));
        tubes.Add(std::move(cv).Take());
    }
    SavePng(tubes.Render(), dir + "/tubes.png");
    ContactSheet bgs(1400, {40, 40, 48, 255}, false);
    for (int b = 0; b < art::BackgroundCount(); ++b) {
        auto t0 = std::chrono::steady_clock::now();
        eng::Image full = art::Background(b, 1080, 1920);
        // The clock stops before the downscale, so the printed time covers only the drawing.
        auto t1 = std::chrono::steady_clock::now();
        std::printf("background %d: %.1f ms\n", b,
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
        // A quarter of the size is 270 x 480, which lets four backgrounds fit across the
        // 1400-pixel sheet.
        bgs.Add(Downscale(full, 4));
    }
    SavePng(bgs.Render(), dir + "/backgrounds.png");
    ContactSheet icons(1400, {246, 240, 230, 255});
    for (int size : {192, 96, 48}) {
        // The cast relies on the kinds being numbered from 0 without holes up to the count.
        for (int k = 0; k < art::kIconKindCount; ++k) icons.Add(art::Icon(art::IconKind(k), size));
        icons.NewRow();
    }
    SavePng(icons.Render(), dir + "/icons.png");
    ContactSheet uiSheet(1400, {120, 150, 210, 255});
    for (int k = 0; k < art::kGlyphKindCount; ++k) uiSheet.Add(art::Glyph(art::GlyphKind(k), 112));
    uiSheet.NewRow();
    for (int k = 0; k < art::kGlyphKindCount; ++k) uiSheet.Add(art::Glyph(art::GlyphKind(k), 40));
    uiSheet.NewRow();
    for (int c = 0; c < int(art::ButtonColor::Count); ++c)
        uiSheet.Add(art::Button(art::ButtonColor(c), 360, 130));
    uiSheet.NewRow();
    for (int c = 0; c < int(art::ButtonColor::Count); ++c) {
        art::Canvas rb(art::RoundButton(art::ButtonColor(c), 140));
        // Walks the glyphs from Pause onwards, one for each button colour, so reordering that enum
        // changes which glyphs appear here. An x offset of 25 centres 90 in 140, and a y of 20
        // sets the glyph 5 pixels high.
        rb.Draw(art::Glyph(art::GlyphKind(int(art::GlyphKind::Pause) + c), 90), 25, 20);
        uiSheet.Add(std::move(rb).Take());
    }
    for (auto t : {art::TileState::Open, art::TileState::Completed, art::TileState::Locked}) {
        art::Canvas tile(art::LevelTile(t, 150));
        // The lock is centred across the tile (35 + 80 + 35 = 150), while the check mark below
        // goes to the lower right corner.
        if (t == art::TileState::Locked) tile.Draw(art::Glyph(art::GlyphKind::Lock, 80), 35, 30);
        if (t == art::TileState::Completed)
            tile.Draw(art::Glyph(art::GlyphKind::Check, 56), 88, 80);
        uiSheet.Add(std::move(tile).Take());
    }
    uiSheet.NewRow();
    const art::NineSlice panel = art::PanelFrame(48, 130);
    // The unstretched source comes first, to compare its corners with those of the stretched
    // panel.
    uiSheet.Add(panel.image);
    uiSheet.Add(art::StretchNineSlice(panel, 820, 560));
    SavePng(uiSheet.Render(), dir + "/ui.png");
    {
        auto t0 = std::chrono::steady_clock::now();
        art::ArtSet set = art::DrawArtSet({}, 0);
        auto t1 = std::chrono::steady_clock::now();
        std::printf("whole art set: %.1f ms\n",
                    std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // The sound's name becomes the file name, so two sounds of one name would overwrite each
    // other.
    for (int k = 0; k < sfx::kSoundKindCount; ++k)
        SaveWav(sfx::Sound(sfx::SoundKind(k)),
                dir + "/" + sfx::SoundName(sfx::SoundKind(k)) + ".wav");
    SavePng(MockScreen(0, 0), dir + "/mock_sky_clear.png");
    SavePng(MockScreen(3, 3), dir + "/mock_starlight_neon.png");
    SavePng(MockScreen(1, 2), dir + "/mock_mint_wood.png");
    return 0;
}
