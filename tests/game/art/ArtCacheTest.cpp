/*
 * Checks that drawn art and generated sounds are kept on disk for later runs, and that drawing
 * still works when there is nowhere to keep them. The draw functions count their calls, which
 * tells a cache hit from a fresh drawing. A separate test calls the art functions themselves and
 * compares the size of each picture with the size announced for it.
 */
#include "game/art/ArtCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/frame/App.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Tube.h"
#include "game/art/Widgets.h"
#include "game/audio/Sounds.h"

namespace fs = std::filesystem;

namespace {

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. The folder is removed beforehand
        // as well, in case an interrupted run with the same id left one behind.
        dir = fs::temp_directory_path() /
              ("tubesort-artcache-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    eng::AppOptions WithData() const { return {.dataDir = dir, .logToConsole = false}; }
    fs::path dir;
};

TEST_F(ArtCacheTest, TheNextRunReadsWhatThisOneDrew) {
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return art::Ball(3, 40);
    };
    eng::Image first;
    {
        // This app ends with the block, before the next one starts on the same folder, which
        // imitates closing and reopening the game.
        eng::App app(WithData());
        first = art::CachedArt("ball/3/40", draw);
        EXPECT_TRUE(fs::exists(dir / "cache"));
    }
    eng::App app(WithData());
    const eng::Image again = art::CachedArt("ball/3/40", draw);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(again.pixels, first.pixels);

    const eng::SoundData pop =
        art::CachedSound("pop", [] { return sfx::Sound(sfx::SoundKind::Pop); });
    // This maker returns an empty sound, so a cache miss would show up as different samples.
    const eng::SoundData read = art::CachedSound("pop", [] { return eng::SoundData{}; });
    EXPECT_EQ(read.samples, pop.samples) << "the second call reads what the first made";
}

TEST_F(ArtCacheTest, WithoutADataFolderOrAnAppEverythingIsDrawn) {
    int draws = 0;
    auto draw = [&] {
        ++draws;
        return eng::Image(2, 2, {1, 1, 1, 1});
    };
    art::CachedArt("x", draw);  // no app at all
    {
        eng::AppOptions memoryOnly;
        memoryOnly.logToConsole = false;
        eng::App app(memoryOnly);
        art::CachedArt("x", draw);
        art::CachedArt("x", draw);
    }
    // One call without an app and two with an app that has no folder. The repeated name is drawn
    // again, so nothing is remembered in memory either.
    EXPECT_EQ(draws, 3);
    EXPECT_FALSE(art::ArtStamp().empty());
}

// Deferred sprites promise their size before drawing: every art function the game defers must
// return exactly the size it was asked for.
TEST(ArtSizes, DeferredArtIsDrawnAtThePromisedSize) {
    struct Case {
        std::string name;
        int width, height;
        std::function<eng::Image()> draw;
    };
    // The 301 by 97 button is there for odd sizes, where halving or scaling could lose a pixel.
    std::vector<Case> cases = {
        {"button", 420, 140, [] { return art::Button(art::ButtonColor::Green, 420, 140); }},
        {"odd button", 301, 97, [] { return art::Button(art::ButtonColor::Red, 301, 97); }},
        {"round", 132, 132, [] { return art::RoundButton(art::ButtonColor::Blue, 132); }},
        {"ball", 112, 112, [] { return art::Ball(5, 112); }},
        {"background thumb", 216, 384, [] { return art::Background(1, 216, 384); }},
    };
    // Casting the counter covers every kind only while the kinds run from zero without gaps and
    // the count matches them. The lambda copies the counter because it is called after the loop
    // has ended.
    for (int k = 0; k < art::kGlyphKindCount; ++k)
        cases.push_back({"glyph " + std::to_string(k), 84, 84,
                         [k] { return art::Glyph(art::GlyphKind(k), 84); }});
    for (int k = 0; k < art::kIconKindCount; ++k)
        cases.push_back({"icon " + std::to_string(k), 104, 104,
                         [k] { return art::Icon(art::IconKind(k), 104); }});
    // Tube and gloss are both asked for at this one size, derived from the ball.
    const auto tube = art::TubeSizeForBall(112);
    for (int look = 0; look < art::TubeLookCount(); ++look) {
        cases.push_back({"tube " + std::to_string(look), tube.width, tube.height,
                         [=] { return art::Tube(look, tube.width, tube.height); }});
        cases.push_back({"gloss " + std::to_string(look), tube.width, tube.height,
                         [=] { return art::TubeGloss(look, tube.width, tube.height); }});
    }
    // The announced size and margins come from a separate function, so they can drift from what
    // the frame drawing returns.
    const art::NineSlice insets = art::PanelFrameInsets(48, 130);
    cases.push_back({"panel frame", insets.image.width, insets.image.height,
                     [] { return art::PanelFrame(48, 130).image; }});
    for (const Case& c : cases) {
        const eng::Image img = c.draw();
        EXPECT_EQ(img.width, c.width) << c.name;
        EXPECT_EQ(img.height, c.height) << c.name;
    }
    // The size alone is not enough: the four margins must agree as well.
    const art::NineSlice frame = art::PanelFrame(48, 130);
    EXPECT_EQ(std::vector({frame.left, frame.top, frame.right, frame.bottom}),
              std::vector({insets.left, insets.top, insets.right, insets.bottom}));
}

}  // namespace
