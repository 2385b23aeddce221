// Art painted at the pixels it takes on the screen: a scalable sprite is painted at its shown
// size and copied pixel for pixel; after a resize the old picture stays on screen, scaled,
// until the new one has been painted on a worker.
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "platform_sdl/Checkerboard.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::Rgba8;

class ScalableArt : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // 100 x 100 layout pixels, one world unit at 100 px per unit.
        sprite = eng::Sprite::CreateScalable(100, 100,
                                             [this](int w, int h) {
                                                 {
                                                     std::lock_guard lock(mutex);
                                                     asked.emplace_back(w, h);
                                                 }
                                                 const int paintedW = failNext ? w + 1 : w;
                                                 return eng::Sprite::PaintJob([paintedW, h] {
                                                     return eng::Pack(Checkerboard(paintedW, h));
                                                 });
                                             },
                                             {.pixelsPerUnit = 100});
        renderer = eng::GameObject::Create("art")->AddComponent<eng::SpriteRenderer>();
        renderer->SetSprite(sprite);
    }
    void ShowAt(float scale) { renderer->transform().SetLocalScale({scale, scale, 1}); }
    std::vector<std::pair<int, int>> Asked() {
        std::lock_guard lock(mutex);
        return asked;
    }
    // The checkerboard, copied 1:1, around the middle of the screen.
    bool CrispAtCentre() { return CrispCheckerboardAt(backend->ReadPixels(), 540, 960); }

    eng::SpritePtr sprite;
    eng::SpriteRenderer* renderer = nullptr;
    std::mutex mutex;
    std::vector<std::pair<int, int>> asked;
    bool failNext = false;
};

TEST_F(ScalableArt, IsPaintedAtTheSizeItIsShownAtAndCopiedPixelForPixel) {
    ShowAt(0.4f);
    Frame();
    EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{40, 40}}))
        << "never painted at its layout size and shrunk";
    EXPECT_TRUE(CrispAtCentre());
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), 1u);
}

// A screen shown for the first time paints its pictures side by side, each once, at its size.
TEST_F(ScalableArt, PicturesFirstShownTogetherArePaintedOnceEachAtTheirSizes) {
    auto other = eng::Sprite::CreateScalable(
        50, 50,
        [this](int w, int h) {
            {
                std::lock_guard lock(mutex);
                asked.emplace_back(w, h);
            }
            return eng::Sprite::PaintJob([w, h] { return eng::Pack(Checkerboard(w, h)); });
        },
        {.pixelsPerUnit = 100});
    auto* second = eng::GameObject::Create("other")->AddComponent<eng::SpriteRenderer>();
    second->SetSprite(other);
    second->transform().SetPosition({3, 3, 0});
    ShowAt(0.4f);
    Frame();
    Frame();
    auto got = Asked();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{40, 40}, {50, 50}}));
    EXPECT_TRUE(CrispAtCentre());
    EXPECT_EQ(backend->Textures().Uploads(), 2u);
}

TEST_F(ScalableArt, AfterAResizeTheOldPictureIsScaledUntilTheRepaintIsReady) {
    ShowAt(0.4f);
    Frame();
    ShowAt(0.6f);
    Frame();
    // Not blank in the meantime: the 40 px picture, stretched (and so blurred), fills 60 px.
    const Rgba8 edge = PixelAt(540 + 27, 960);
    EXPECT_FALSE(Near(edge, {0, 0, 0, 255}, 40) && Near(PixelAt(540 + 28, 960), edge, 40) &&
                 Near(PixelAt(540 + 26, 960), edge, 40))
        << "the sprite's 60 px must be covered, not left to the black background";
    EXPECT_FALSE(CrispAtCentre());
    Frame();  // the second frame at 60 px: the size has settled and the repaint starts
    EXPECT_EQ(Asked().back(), (std::pair<int, int>{60, 60}));
    backend->Textures().FinishPainting();
    // The scene did not change, yet the frame is drawn again to show the new picture.
    Frame();
    EXPECT_TRUE(backend->LastFrameDrawn());
    EXPECT_TRUE(CrispAtCentre());
    EXPECT_EQ(backend->Textures().Uploads(), 2u);
    // Back to the first size: that picture was kept, nothing is painted again.
    ShowAt(0.4f);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_TRUE(CrispAtCentre());
}

TEST_F(ScalableArt, ASizeThatChangesEveryFrameIsNotRepainted) {
    ShowAt(0.4f);
    Frame();
    for (int i = 1; i <= 12; ++i) {  // a panel growing in
        ShowAt(0.4f + 0.02f * float(i));
        Frame();
    }
    backend->Textures().FinishPainting();
    EXPECT_EQ(Asked().size(), 1u);
    EXPECT_FALSE(backend->Textures().Repaints().Painting());
}

// A window turned back and forth shows each shape every other frame: both sizes get their
// picture, and nothing is painted twice.
TEST_F(ScalableArt, TwoShapesInTurnEachGetTheirPictureOnce) {
    for (int i = 0; i < 6; ++i) {
        ShowAt(i % 2 ? 0.6f : 0.4f);
        Frame();
        backend->Textures().FinishPainting();
    }
    EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{40, 40}, {60, 60}}));
    ShowAt(0.6f);
    Frame();
    EXPECT_TRUE(CrispAtCentre());
}

TEST_F(ScalableArt, ARepaintThatFailsIsLoggedAndTheOldPictureStays) {
    ShowAt(0.4f);
    Frame();
    failNext = true;  // a picture of the wrong size
    ShowAt(0.6f);
    Frame();
    Frame();
    backend->Textures().FinishPainting();
    Frame();
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "repainting a picture at 60x60 failed"), 1);
    EXPECT_EQ(backend->Textures().Uploads(), 1u);
    EXPECT_FALSE(Near(PixelAt(540 + 27, 960), {0, 0, 0, 255}, 40));
}

// Each pixel of a picture tells where in the picture it is.
eng::Rgba8 Where(int x, int y) {
    return {std::uint8_t(x * 7), std::uint8_t(y * 13), std::uint8_t(x + 3 * y), 255};
}

// A background larger than one texture on both sides (4200 x 4200 pixels, shown where the
// window cuts through its tiles' seams) is painted at that size and copied pixel for pixel,
// not painted smaller and stretched.
TEST_F(ScalableArt, APictureLargerThanATextureIsCopiedPixelForPixel) {
    auto big = eng::Sprite::CreateScalable(100, 100,
                                           [this](int w, int h) {
                                               {
                                                   std::lock_guard lock(mutex);
                                                   asked.emplace_back(w, h);
                                               }
                                               return eng::Sprite::PaintJob([w, h] {
                                                   eng::Image img(w, h);
                                                   for (int y = 0; y < h; ++y)
                                                       for (int x = 0; x < w; ++x)
                                                           img.At(x, y) = Where(x, y);
                                                   return eng::Pack(img);
                                               });
                                           },
                                           {.pixelsPerUnit = 100});
    renderer->SetSprite(big);
    ShowAt(42);
    // Its middle 1000 px left of the window and 180 px above it: the window shows the
    // picture from about (3100, 2280), across the seams at 4096.
    renderer->transform().SetPosition({-15.4f, 11.4f, 0});
    Frame();
    EXPECT_EQ(Asked(), (std::vector<std::pair<int, int>>{{4200, 4200}}));
    const eng::Image shown = backend->ReadPixels();
    const auto same = [](eng::Rgba8 a, eng::Rgba8 b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    int ox = -1, oy = -1;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (same(shown.At(0, 0), Where(3100 + dx, 2280 + dy)) &&
                same(shown.At(1079, 1919), Where(3100 + dx + 1079, 2280 + dy + 1919)))
                ox = 3100 + dx, oy = 2280 + dy;
    ASSERT_GE(ox, 0) << "the picture is not where it was put, or not copied 1:1";
    ASSERT_LE(ox + 1079, 4199);
    ASSERT_LE(oy + 1919, 4199);
    int wrong = 0;
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x) wrong += !same(shown.At(x, y), Where(x + ox, y + oy));
    EXPECT_EQ(wrong, 0);
}

}  // namespace
