/*
 * Renders world-space sprites through the SDL backend and compares single pixels of the result
 * with colours worked out by hand. Each test builds its scene from game objects, calls Frame() to
 * have it drawn and only then reads pixels or texture counters, so changes to the scene must come
 * before the Frame() meant to show them. The parameterised cases check projection, tint and
 * blending. The other tests cover sorting, the life of a texture and rendering a camera to an
 * image.
 */
#include "engine/render/SpriteRenderer.h"
#include "platform_sdl/SdlFixture.h"

namespace {

using eng::Rgba8;

eng::SpritePtr Square(Rgba8 c, int px = 20) {
    return eng::Sprite::Create(eng::Image(px, px, c), {.pixelsPerUnit = 100});
}

struct PixelCase {
    const char* name;
    eng::Vec3 world;
    eng::Color tint;
    // A world unit is 100 px and y flips, so the centre is (540 + 100x, 960 - 100y): {2, -1} lands
    // on (740, 1060).
    int probeX, probeY;  // where the sprite's centre must land
    Rgba8 expected;
};

class SpritePixels : public SdlTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SpritePixels, LandOnTheProjectedPixelWithTheTintedColour) {
    const PixelCase& c = GetParam();
    // Blue differs from each expected sprite colour, so a sprite that is missing or misplaced
    // fails the probe.
    cam->SetBackgroundColor(eng::Color::FromBytes(0, 0, 255));
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(Square({255, 255, 255, 255}));
    r->SetColor(c.tint);
    r->transform().SetPosition(c.world);
    Frame();
    eng::Image img = backend->ReadPixels();
    EXPECT_TRUE(Near(img.At(c.probeX, c.probeY), c.expected));
    // 20 px wide: 15 px to the side is the background again.
    EXPECT_TRUE(Near(img.At(c.probeX + 15, c.probeY), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(img.At(c.probeX, c.probeY - 15), {0, 0, 255, 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePixels,
    ::testing::Values(
        PixelCase{"centre_white", {0, 0, 0}, eng::Color::White(), 540, 960, {255, 255, 255, 255}},
        PixelCase{"right_down_red", {2, -1, 0}, {1, 0, 0, 1}, 740, 1060, {255, 0, 0, 255}},
        PixelCase{"top_left_green", {-5, 9, 0}, {0, 1, 0, 1}, 40, 60, {0, 255, 0, 255}},
        // Half-transparent white over blue.
        PixelCase{"half_alpha", {1, 1, 0}, {1, 1, 1, 0.5f}, 640, 860, {128, 128, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

// The red square reaches 10 px from the centre and the green one 20 px, so the probe 15 px out
// sees green alone while the centre sees whichever was drawn last.
TEST_F(SdlTest, TheHigherSortingOrderCoversTheLowerWhateverTheCreationOrder) {
    auto* top = eng::GameObject::Create("top")->AddComponent<eng::SpriteRenderer>();
    top->SetSprite(Square({255, 0, 0, 255}));
    top->SetSortingOrder(3);
    auto* bottom = eng::GameObject::Create("bottom")->AddComponent<eng::SpriteRenderer>();
    bottom->SetSprite(Square({0, 255, 0, 255}, 40));
    Frame();
    EXPECT_TRUE(Near(PixelAt(540, 960), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540 + 15, 960), {0, 255, 0, 255}));
}

TEST_F(SdlTest, ASpriteIsUploadedOnceAndDroppedWhenNothingOwnsIt) {
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(Square({255, 255, 255, 255}));
    Frame();
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), 1u);
    EXPECT_EQ(backend->Textures().Size(), 1u);
    // The renderer held the only reference to this sprite, so Purge() finds its texture without an
    // owner.
    r->SetSprite(nullptr);
    backend->Textures().Purge();
    EXPECT_EQ(backend->Textures().Size(), 0u);
}

// Once uploaded, a deferred picture lives only in its texture; a renderer that lost its
// textures draws it again and shows the same.
TEST_F(SdlTest, ADeferredPictureIsLetGoOnceUploadedAndDrawnAgainWhenTheTextureIsGone) {
    // Captured by reference and counted again in the second Frame(), so it has to outlive both
    // draws.
    int draws = 0;
    auto sprite = eng::Sprite::CreateDeferred(40, 40,
                                              [&] {
                                                  ++draws;
                                                  return eng::Image(40, 40, {0, 200, 100, 255});
                                              },
                                              {.pixelsPerUnit = 100});
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(sprite);
    Frame();
    EXPECT_FALSE(sprite->HoldsPixels());
    EXPECT_TRUE(Near(PixelAt(540, 960), {0, 200, 100, 255}));
    backend->Textures().Clear();
    // The scene itself has not changed, and an unchanged frame is skipped; without this the lost
    // texture would not be asked for again.
    backend->Invalidate();
    Frame();
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(sprite->HoldsPixels());
    EXPECT_TRUE(Near(PixelAt(540, 960), {0, 200, 100, 255}));
}

TEST_F(SdlTest, ACameraRendersIntoAnImageOfItsOwnSize) {
    auto* r = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(Square({255, 200, 0, 255}, 200));
    r->transform().SetPosition({0.5f, 0, 0});
    cam->SetBackgroundColor(eng::Color::FromBytes(10, 20, 30));
    // 200 px high for 19.2 units: about 10.4 px per unit, so the sprite sits right of centre.
    auto img = backend->RenderCamera(*cam, 200, 200);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 200);
    EXPECT_TRUE(Near(img->At(105, 100), {255, 200, 0, 255}));
    EXPECT_TRUE(Near(img->At(20, 20), {10, 20, 30, 255}));
}

}  // namespace
