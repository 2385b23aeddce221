/*
 * Draws canvas panels, labels and buttons through the SDL backend and checks both the pixels on
 * screen and how much work they cost. Tests place objects under a canvas, call Frame(), then probe
 * the picture or compare counters of texture uploads and label renders. The counters only mean
 * something as differences between frames, so the order of change, Frame() and check matters. The
 * last test replaces the whole backend to show that label pictures outlive it.
 */
#include <algorithm>

#include "engine/anim/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform_sdl/SdlFixture.h"
#include "support/DataFolder.h"

namespace {

class UiPixels : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        root = eng::GameObject::Create("canvas");
        root->AddComponent<eng::ui::Canvas>();
    }
    // Anchors the box at the middle of the canvas, with pos measured upwards from there: y = 300
    // gives screen row 960 - 300 = 660.
    eng::GameObject* Box(eng::Vec2 pos, eng::Vec2 size, eng::Color c) {
        auto* go = eng::ui::CreateUiObject("box", root);
        go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, pos, size);
        go->AddComponent<eng::ui::Image>()->SetColor(c);
        return go;
    }
    // The label fills its parent, so the parent's rectangle bounds the text. The yellow is what
    // the pixel scans look for as high red and green with low blue.
    eng::ui::Text* Label(eng::GameObject* parent, std::string s) {
        auto* go = eng::ui::CreateUiObject("label", parent);
        go->GetComponent<eng::ui::RectTransform>()->Stretch();
        auto* t = go->AddComponent<eng::ui::Text>();
        t->SetText(std::move(s));
        t->SetFontSize(80);
        t->SetColor({1, 1, 0, 1});
        return t;
    }
    eng::GameObject* root = nullptr;
};

TEST_F(UiPixels, TheCanvasIsDrawnOverTheWorldAtItsAnchoredRectangle) {
    Box({0, 300}, {200, 100}, {0, 1, 0, 1});  // centre (540, 660) on the screen
    Frame();
    eng::Image img = backend->ReadPixels();
    EXPECT_TRUE(Near(img.At(540, 660), {0, 255, 0, 255}));
    // The box spans (440, 610) to (640, 710): this probe is 5 px inside its top-left corner, the
    // next one 10 px below its bottom edge.
    EXPECT_TRUE(Near(img.At(445, 615), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(img.At(540, 720), {0, 0, 0, 255}));
}

TEST_F(UiPixels, ALabelDrawsGlyphsInItsColourInsideItsRectangle) {
    auto* panel = Box({0, 0}, {600, 200}, {0, 0, 0, 1});
    Label(panel, "HELLO");
    Frame();
    eng::Image img = backend->ReadPixels();
    int yellow = 0, outside = 0;
    // These ranges are exactly the 600 x 200 panel around (540, 960).
    for (int y = 860; y < 1060; ++y)
        for (int x = 240; x < 840; ++x) {
            const eng::Rgba8& p = img.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    // Scans a band above the panel. Panel and background are both black, so even a faint trace of
    // a glyph shows up in the red channel.
    for (int y = 700; y < 850; ++y)
        for (int x = 240; x < 840; ++x)
            if (img.At(x, y).r > 50) ++outside;
    EXPECT_GT(yellow, 1000);  // five 80-px capitals cover a few thousand pixels
    EXPECT_EQ(outside, 0);
}

TEST_F(UiPixels, AnUnchangedLabelIsNotRenderedAgain) {
    auto* panel = Box({0, 0}, {600, 200}, {0, 0, 0, 1});
    auto* text = Label(panel, "Coins 120");
    Frame();
    auto renders = backend->Labels().RenderCount();
    EXPECT_EQ(renders, 1u);
    Frame();
    // Fading and popping the panel reuse the texture.
    panel->AddComponent<eng::CanvasGroup>()->SetAlpha(0.5f);
    panel->transform().SetLocalScale({0.8f, 0.8f, 1});
    Frame();
    EXPECT_EQ(backend->Labels().RenderCount(), renders);
    text->SetText("Coins 140");
    Frame();
    EXPECT_EQ(backend->Labels().RenderCount(), renders + 1);
    // Colour is part of the rendered label, unlike the panel's fade and scale, so it costs one
    // render; the second frame must add none.
    text->SetColor({1, 0, 0, 1});
    Frame();
    Frame();
    EXPECT_EQ(backend->Labels().RenderCount(), renders + 2);
}

// The shadow is part of the label's picture: it lands its offset away from the glyphs, and
// moving it shows it moved.
TEST_F(UiPixels, ALabelsShadowLiesItsOffsetAwayFromTheGlyphs) {
    // Mid-grey gives about 128 per channel, which passes neither the glyph test (above 200) nor
    // the shadow test (below 20).
    auto* panel = Box({0, 0}, {600, 300}, {0.5f, 0.5f, 0.5f, 1});
    auto* text = Label(panel, "I");
    struct Bounds {
        // Starts inside out so the first Add() sets all four sides; x1 still at -1 means no pixel
        // matched.
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        void Add(int x, int y) {
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    };
    for (eng::Vec2 offset : {eng::Vec2{30, 30}, eng::Vec2{-40, 20}}) {
        text->SetShadow(offset, 1.f);
        Frame();
        const eng::Image img = backend->ReadPixels();
        Bounds glyph, shadow;
        // Stays within the 600 x 300 panel, because the black background beyond it would count as
        // shadow.
        for (int y = 810; y < 1110; ++y)
            for (int x = 240; x < 840; ++x) {
                const eng::Rgba8 p = img.At(x, y);
                if (p.r > 200 && p.g > 200 && p.b < 60) glyph.Add(x, y);
                if (p.r < 20 && p.g < 20 && p.b < 20) shadow.Add(x, y);
            }
        ASSERT_GE(glyph.x1, 0);
        ASSERT_GE(shadow.x1, 0) << "offset " << offset.x << ", " << offset.y;
        // Canvas units are screen pixels on the 1080 x 1920 reference screen.
        EXPECT_NEAR(shadow.x0 - glyph.x0, offset.x, 2);
        // Rows grow downwards, so a positive shadow offset moves down, the opposite of y in
        // Place(). Checking the far sides as well shows that the shadow keeps the glyph's size.
        EXPECT_NEAR(shadow.y0 - glyph.y0, offset.y, 2);
        EXPECT_NEAR(shadow.x1 - glyph.x1, offset.x, 2);
        EXPECT_NEAR(shadow.y1 - glyph.y1, offset.y, 2);
    }
}

// A sliced panel is put together once at its size and copied as one picture: it must show
// what its nine pieces would, tinted once, and be made again only at another size.
TEST_F(UiPixels, ASlicedPanelShowsItsPiecesAsOnePictureTintedOnce) {
    eng::Image art(90, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            const bool edgeX = x < 30 || x >= 60, edgeY = y < 30 || y >= 60;
            // Nine 30 px cells matching the sprite's border: red corners, green edges, blue
            // middle. The colour at a probe tells which piece was drawn there.
            art.At(x, y) = edgeX && edgeY   ? eng::Rgba8{255, 0, 0, 255}
                           : edgeX || edgeY ? eng::Rgba8{0, 255, 0, 255}
                                            : eng::Rgba8{0, 0, 255, 255};
        }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) art.At(x, y).a = 0;  // a see-through top-left corner
    auto* go = eng::ui::CreateUiObject("panel", root);
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
    auto* panel = go->AddComponent<eng::ui::Image>();
    panel->SetSprite(eng::Sprite::Create(std::move(art), {.border = {30, 30, 30, 30}}));
    panel->SetType(eng::ui::ImageType::Sliced);
    cam->SetBackgroundColor(eng::Color::FromBytes(255, 255, 255));
    Frame();
    // The panel spans (240, 760) to (840, 1160).
    EXPECT_TRUE(Near(PixelAt(250, 770), {255, 255, 255, 255})) << "see-through corner";
    EXPECT_TRUE(Near(PixelAt(830, 770), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540, 770), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(250, 960), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540, 960), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(830, 1150), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(540, 1170), {255, 255, 255, 255})) << "nothing past its edge";
    const auto made = backend->Textures().Uploads();
    panel->SetColor({1, 1, 1, 0.5f});
    Frame();
    // Half of blue over white gives (128, 128, 255). Applying the tint twice would leave a quarter
    // of the blue, about (191, 191, 255).
    EXPECT_TRUE(Near(PixelAt(540, 960), {128, 128, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(250, 770), {255, 255, 255, 255}));
    EXPECT_EQ(backend->Textures().Uploads(), made) << "the tint needs no new picture";
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {700, 400});
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), made + 1);
    // At 700 wide the panel ends at x = 890 and its corner starts at 860. Before the change x =
    // 880 was background; now it is red at half alpha over white.
    EXPECT_TRUE(Near(PixelAt(880, 770), {255, 128, 128, 255})) << "the corner moved with the edge";
}

// A panel growing through new sizes frame after frame (popping in) is drawn in its pieces:
// putting it together would make, and keep, one picture a frame. Once it rests it is put
// together at its size.
TEST_F(UiPixels, AGrowingPanelIsDrawnInPiecesAndPutTogetherOnceAtRest) {
    eng::Image art(90, 90);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            const bool edge = x < 30 || x >= 60 || y < 30 || y >= 60;
            art.At(x, y) = edge ? eng::Rgba8{0, 255, 0, 255} : eng::Rgba8{0, 0, 255, 255};
        }
    auto* go = eng::ui::CreateUiObject("panel", root);
    auto* rect = go->GetComponent<eng::ui::RectTransform>();
    rect->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
    auto* panel = go->AddComponent<eng::ui::Image>();
    panel->SetSprite(eng::Sprite::Create(std::move(art), {.border = {30, 30, 30, 30}}));
    panel->SetType(eng::ui::ImageType::Sliced);
    cam->SetBackgroundColor(eng::Color::FromBytes(255, 255, 255));
    Frame();
    const auto made = backend->Textures().Uploads();
    for (int step = 1; step <= 6; ++step) {
        rect->Place({0.5f, 0.5f}, {0, 0}, {300.f + 50.f * float(step), 200.f + 30.f * float(step)});
        Frame();
        EXPECT_TRUE(Near(PixelAt(540, 960), {0, 0, 255, 255})) << "step " << step;
        // The left edge is 540 minus half the width; 10 px further in is still inside the 30 px
        // border. At step 2 the width is 400, the edge 340 and the probe 350.
        EXPECT_TRUE(Near(PixelAt(540 - 150 - 25 * step + 10, 960), {0, 255, 0, 255}))
            << "the edge at step " << step;
    }
    // Six sizes went by, so a picture for each would add six uploads; one is allowed for the whole
    // growth.
    EXPECT_LE(backend->Textures().Uploads(), made + 1) << "a picture for every size it passed";
    const auto moving = backend->Textures().Uploads();
    // At rest, drawn again (a still screen is not drawn at all): a new tint, same size.
    panel->SetColor({1, 1, 1, 0.5f});
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), moving + 1) << "put together once it rests";
    // Going back to full white must reuse the picture just made, and lets the last probes expect
    // unblended colours.
    panel->SetColor({1, 1, 1, 1});
    Frame();
    EXPECT_EQ(backend->Textures().Uploads(), moving + 1);
    EXPECT_TRUE(Near(PixelAt(540, 960), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(540 - 300 + 10, 960), {0, 255, 0, 255}));
}

TEST_F(UiPixels, APressedButtonLooksDarkerWhileHeld) {
    auto* b = Box({0, 0}, {300, 300}, {1, 1, 1, 1});
    b->AddComponent<eng::ui::Button>();
    Frame();
    auto before = PixelAt(540, 960);
    eng::Input::FeedPointerDown({540, 960});
    Frame();
    auto held = PixelAt(540, 960);
    // Compares with the unpressed pixel instead of a fixed shade, so the button's pressed tint can
    // change without breaking this. The box is white to leave room to get darker.
    EXPECT_LT(held.r, before.r);
    eng::Input::FeedPointerUp({540, 960});
    Frame();
    Frame();
    EXPECT_TRUE(Near(PixelAt(540, 960), before));
}

// Labels go into the player's art cache: a later start (a new renderer on the same data
// folder) reads them back, pixel for pixel, instead of rendering them with the font again.
class LabelArtCache : public WithDataFolder<SdlTest> {};

TEST_F(LabelArtCache, ALaterStartReadsItsLabelsBackInsteadOfRenderingThem) {
    auto* root = eng::GameObject::Create("canvas");
    root->AddComponent<eng::ui::Canvas>();
    auto* go = eng::ui::CreateUiObject("label", root);
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {700, 200});
    auto* text = go->AddComponent<eng::ui::Text>();
    text->SetText("LEVEL 12");
    text->SetFontSize(90);
    text->SetBold(true);
    text->SetColor({1, 0.8f, 0, 1});
    text->SetOutline({0.1f, 0, 0.2f, 1}, 6);
    text->SetShadow({0, 6}, 0.4f);
    Frame();
    EXPECT_EQ(backend->Labels().PaintCount(), 1u);
    const eng::Image first = backend->ReadPixels();

    // Destroys the old backend before the new one is built; assigning directly would have both
    // alive for a moment. The game objects stay, so the same label is drawn again.
    backend.reset();
    backend = std::make_unique<eng::sdl::SdlBackend>(
        eng::sdl::BackendOptions{.headless = true, .width = 1080, .height = 1920, .audio = false});
    Frame();
    // The new backend counts from zero, so no paint here means the label came from the data
    // folder.
    EXPECT_EQ(backend->Labels().PaintCount(), 0u);
    // Exact equality, without the tolerance of Near(): the cache may not lose anything of outline,
    // shadow or soft edges. Both backends have to be the same size for this.
    EXPECT_EQ(backend->ReadPixels().pixels, first.pixels);

    text->SetText("LEVEL 13");  // another text is another picture
    Frame();
    // Also proves that the new backend's counter works, so the zero above was a real one.
    EXPECT_EQ(backend->Labels().PaintCount(), 1u);
}

}  // namespace
