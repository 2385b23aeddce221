/*
 * Asks the shop content for one icon per tube look and judges the pixels: first the alpha at
 * chosen spots of each icon, then every pair of icons against each other. The fixture adds
 * platform services built on the headless backend, so they are installed once the backend exists
 * and withdrawn before it is destroyed. The size checks in the loop are what let the later
 * comparison walk two icons with one index.
 */
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/SdlPlatformServices.h"
#include "game/art/Tube.h"
#include "game/scenes/ShopContent.h"

namespace {

class ShopIconTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        eng::Platform::SetServices(
            std::make_unique<eng::sdl::SdlPlatformServices>(*backend, "com.tubesort.test", false));
    }
    void TearDown() override {
        eng::Platform::SetServices(nullptr);
        SdlTest::TearDown();
    }
};

// The four channel differences are added up per pixel and averaged over the pixels, so the result
// runs from 0 to 1020, not 255. `b` needs at least as many pixels as `a`, and `a` must not be
// empty.
double MeanDifference(const eng::Image& a, const eng::Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
               std::abs(a.pixels[i].b - b.pixels[i].b) + std::abs(a.pixels[i].a - b.pixels[i].a);
    return sum / double(a.pixels.size());
}

// The picture of a skin is the board's own holders drawn through a camera: see-through
// around them, solid where the balls are, and different for every skin.
TEST_F(ShopIconTest, SkinPicturesAreRealHoldersOnNothing) {
    std::vector<eng::Image> pictures;
    for (int skin = 0; skin < art::TubeLookCount(); ++skin) {
        SCOPED_TRACE(art::TubeLookName(skin));
        eng::SpritePtr icon = ShopContent::SkinIcon(skin);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(ShopContent::SkinIcon(skin), icon) << "made once per run";
        const eng::Image& img = icon->Pixels();
        ASSERT_EQ(img.width, ShopContent::kSkinIconWidth);
        ASSERT_EQ(img.height, ShopContent::kSkinIconHeight);
        EXPECT_EQ(img.At(2, 2).a, 0) << "nothing drawn in the corner";
        EXPECT_EQ(img.At(img.width / 2, img.height / 2).a, 0) << "the gap between the holders";
        // The lowest ball of the left holder sits in its bottom slot, a quarter across.
        int solid = 0;
        for (int y = img.height / 2; y < img.height; ++y)
            solid += img.At(img.width / 4, y).a == 255;
        // Only the lower half is scanned, so an eighth of the full height asks for over a quarter
        // of those rows to be opaque.
        EXPECT_GT(solid, img.height / 8);
        pictures.push_back(img);
    }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(MeanDifference(pictures[i], pictures[j]), 2.0) << i << " vs " << j;
    EXPECT_EQ(eng::Camera::Main(), cam) << "the picture's camera is gone again";
}

}  // namespace
