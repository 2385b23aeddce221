// A frame that would show what the screen shows already is neither drawn nor presented; any
// change to what is drawn, to a label or to the window draws it again.
#include <SDL.h>

#include <filesystem>
#include <functional>

#include "engine/core/Time.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform_sdl/SdlFixture.h"

namespace {

eng::SpritePtr Square(eng::Rgba8 c) {
    return eng::Sprite::Create(eng::Image(40, 40, c), {.pixelsPerUnit = 100});
}

class UnchangedFrame : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        sprite = eng::GameObject::Create("s")->AddComponent<eng::SpriteRenderer>();
        sprite->SetSprite(Square({255, 0, 0, 255}));
        auto* canvas = eng::GameObject::Create("canvas");
        canvas->AddComponent<eng::ui::Canvas>();
        auto* go = eng::ui::CreateUiObject("label", canvas);
        go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 400}, {800, 200});
        label = go->AddComponent<eng::ui::Text>();
        label->SetText("Level 12");
        label->SetFontSize(80);
    }
    // One frame as the window loop runs it; true when it was drawn.
    bool Step() {
        Frame();
        const bool drawn = backend->LastFrameDrawn();
        backend->FlushScreenshots();
        backend->Present();
        return drawn;
    }

public:  // what the change cases reach
    using SdlTest::backend;
    using SdlTest::cam;
    eng::SpriteRenderer* sprite = nullptr;
    eng::ui::Text* label = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(UnchangedFrame&)> change;
    bool drawn;
};

class FrameChanges : public UnchangedFrame, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChanges, DrawOnlyWhenTheScreenWouldShowSomethingElse) {
    ASSERT_TRUE(Step());  // the first frame is always drawn
    ASSERT_FALSE(Step());
    GetParam().change(*this);
    EXPECT_EQ(Step(), GetParam().drawn);
    EXPECT_FALSE(Step()) << "the frame after the change shows nothing new again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChanges,
    ::testing::Values(
        ChangeCase{"nothing", [](UnchangedFrame&) {}, false},
        ChangeCase{"same_text_set_again", [](UnchangedFrame& t) { t.label->SetText("Level 12"); },
                   false},
        ChangeCase{"sprite_moved_a_pixel",
                   [](UnchangedFrame& t) {
                       t.sprite->transform().SetPosition({0.01f, 0, 0});
                   },
                   true},
        // 0.3 px: the square still covers the same whole pixels.
        ChangeCase{"sprite_moved_within_its_pixels",
                   [](UnchangedFrame& t) {
                       t.sprite->transform().SetPosition({0.003f, -0.002f, 0});
                   },
                   false},
        ChangeCase{"sprite_tinted",
                   [](UnchangedFrame& t) {
                       t.sprite->SetColor({1, 1, 1, 0.5f});
                   },
                   true},
        ChangeCase{"tint_changed_less_than_a_step",
                   [](UnchangedFrame& t) {
                       t.sprite->SetColor({1, 0.999f, 1, 1});
                   },
                   false},
        // Same size, same place, another picture (a new sprite may reuse the old address).
        ChangeCase{"sprite_replaced",
                   [](UnchangedFrame& t) {
                       t.sprite->SetSprite(Square({0, 255, 0, 255}));
                   },
                   true},
        ChangeCase{"sprite_hidden",
                   [](UnchangedFrame& t) { t.sprite->gameObject()->SetActive(false); }, true},
        ChangeCase{"label_text", [](UnchangedFrame& t) { t.label->SetText("Level 13"); }, true},
        ChangeCase{"label_alignment",
                   [](UnchangedFrame& t) { t.label->SetAlignment(eng::TextAnchor::UpperLeft); },
                   true},
        ChangeCase{"label_shadow",
                   [](UnchangedFrame& t) {
                       t.label->SetShadow({4, 4});
                   },
                   true},
        ChangeCase{"background_colour",
                   [](UnchangedFrame& t) {
                       t.cam->SetBackgroundColor({0, 0, 1, 1});
                   },
                   true},
        ChangeCase{"window_uncovered", [](UnchangedFrame& t) { t.backend->Invalidate(); }, true},
        ChangeCase{"screenshot_asked",
                   [](UnchangedFrame& t) {
                       t.backend->QueueScreenshot(std::filesystem::path(::testing::TempDir()) /
                                                  "unchanged-frame-shot.png");
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// After a present the back buffer may hold anything; reading the frame back after a frame that
// drew nothing must still give the frame on screen.
TEST_F(UnchangedFrame, AFrameReadBackAfterAnUndrawnFrameIsTheFrameOnScreen) {
    sprite->transform().SetPosition({1, 1, 0});  // centre at (640, 860)
    ASSERT_TRUE(Step());
    SDL_SetRenderDrawColor(backend->Renderer(), 255, 0, 255, 255);
    SDL_RenderClear(backend->Renderer());
    Frame();
    ASSERT_FALSE(backend->LastFrameDrawn());
    eng::Image img = backend->ReadPixels();
    EXPECT_TRUE(Near(img.At(640, 860), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(100, 1800), {0, 0, 0, 255}));
}

// A frame left undrawn because its items cover the same whole pixels as the frame on screen
// must look exactly like drawing it would: here each move is drawn anyway and compared with
// the frame before it.
struct SubPixelCase {
    const char* name;
    eng::Vec2 from, to;  // world units; 0.01 is a pixel
    float scale;
};

class SubPixelMoves : public UnchangedFrame, public ::testing::WithParamInterface<SubPixelCase> {};

TEST_P(SubPixelMoves, AnUndrawnMoveWouldHaveDrawnTheSamePixels) {
    const SubPixelCase& c = GetParam();
    eng::Image stripes(37, 23);  // odd sizes, so a stretched copy samples between pixels
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            stripes.At(x, y) = {std::uint8_t(x * 7), std::uint8_t(y * 11), 90, 255};
    sprite->SetSprite(eng::Sprite::Create(std::move(stripes), {.pixelsPerUnit = 100}));
    sprite->transform().SetLocalScale({c.scale, c.scale, 1});
    sprite->transform().SetPosition({c.from.x, c.from.y, 0});
    ASSERT_TRUE(Step());
    const eng::Image before = backend->ReadPixels();
    sprite->transform().SetPosition({c.to.x, c.to.y, 0});
    Frame();
    ASSERT_FALSE(backend->LastFrameDrawn());
    backend->Invalidate();
    Frame();
    ASSERT_TRUE(backend->LastFrameDrawn());
    const eng::Image after = backend->ReadPixels();
    int differing = 0;
    for (std::size_t i = 0; i < after.pixels.size(); ++i)
        differing += before.pixels[i] != after.pixels[i];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubPixelMoves,
    ::testing::Values(SubPixelCase{"right_and_up", {0.0012f, 0.0013f}, {0.0041f, 0.0038f}, 1},
                      SubPixelCase{"stretched", {0.105f, 0.2f}, {0.1075f, 0.201f}, 1.37f},
                      // Half off the left edge: the place is cut towards zero there too.
                      SubPixelCase{"over_the_left_edge", {-5.5f, 0}, {-5.503f, 0.001f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// What lies over the square while it moves; each must come out of a partial redraw exactly as
// a whole redraw draws it.
struct CoverCase {
    const char* name;
    std::function<void(eng::GameObject* canvas)> build;
};

class CoveredMove : public UnchangedFrame, public ::testing::WithParamInterface<CoverCase> {};

eng::ui::Image* PanelPicture(eng::GameObject* parent, eng::Vec2 at, eng::Vec2 size,
                             eng::Rgba8 colour, int pixels = 64) {
    auto* go = eng::ui::CreateUiObject("panel", parent);
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, at, size);
    auto* image = go->AddComponent<eng::ui::Image>();
    image->SetSprite(
        eng::Sprite::Create(eng::Image(pixels, pixels, colour), {.pixelsPerUnit = 100}));
    return image;
}

TEST_P(CoveredMove, APartialRedrawLeavesTheScreenAsAWholeRedrawWould) {
    auto* back = eng::GameObject::Create("back")->AddComponent<eng::SpriteRenderer>();
    eng::Image stripes(1080, 1920);
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            stripes.At(x, y) = {std::uint8_t(x % 256), std::uint8_t(y % 256), 90, 255};
    back->SetSprite(eng::Sprite::Create(std::move(stripes), {.pixelsPerUnit = 100}));
    back->SetSortingOrder(-1);
    auto* canvas = eng::GameObject::Create("panels");
    canvas->AddComponent<eng::ui::Canvas>()->SetSortingOrder(10);
    GetParam().build(canvas);
    // Near the top, like the help pointer over a first tube: a clip turned upside down by a
    // renderer would miss it.
    sprite->transform().SetPosition({-3, 7, 0});
    ASSERT_TRUE(Step());
    ASSERT_FALSE(Step());
    for (int step = 1; step <= 3; ++step) {
        sprite->transform().SetPosition({-3.f + 0.13f * float(step), 7.f + 0.07f * float(step), 0});
        ASSERT_TRUE(Step());
        const eng::Image partial = backend->ReadPixels();
        const eng::RectF d = backend->LastDamage();
        if (backend->Accelerated())
            EXPECT_LE(d.w * d.h, 120.f * 120.f) << "only the square's two places are drawn again";
        else
            EXPECT_EQ(d.w * d.h, 1080.f * 1920.f) << "the software renderer draws whole frames";
        backend->Invalidate();
        Frame();
        const eng::Image full = backend->ReadPixels();
        ASSERT_EQ(partial.pixels.size(), full.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < full.pixels.size(); ++i)
            differing += partial.pixels[i] != full.pixels[i];
        EXPECT_EQ(differing, 0) << "after move " << step;
        backend->FlushScreenshots();
        backend->Present();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredMove,
    ::testing::Values(CoverCase{"nothing", [](eng::GameObject*) {}},
                      // A panel right over the square: the square must stay hidden under it.
                      CoverCase{"opaque_panel",
                                [](eng::GameObject* c) {
                                    PanelPicture(c, {-300, 700}, {400, 400}, {20, 200, 40, 255});
                                }},
                      CoverCase{"veil_and_panel",
                                [](eng::GameObject* c) {
                                    PanelPicture(c, {0, 0}, {1080, 1920}, {0, 0, 0, 140});
                                    PanelPicture(c, {-280, 690}, {300, 260}, {240, 240, 250, 255});
                                }},
                      // A panel that only half covers the square's places.
                      CoverCase{"panel_edge_across",
                                [](eng::GameObject* c) {
                                    PanelPicture(c, {-210, 700}, {100, 400}, {20, 40, 200, 255});
                                }},
                      // A few pixels stretched over the whole panel, like the middle of a framed
                      // panel: a small part of it comes from less than one of its pixels.
                      CoverCase{
                          "stretched_panel",
                          [](eng::GameObject* c) {
                              PanelPicture(c, {-300, 700}, {400, 400}, {250, 245, 235, 255}, 2);
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

// The window loop keeps stepping the game by the time that goes by while a still scene is
// drawn once.
TEST_F(UnchangedFrame, TheLoopStepsEveryFrameButDrawsAStillSceneOnce) {
    const double before = eng::Time::TimeSinceStart();
    const auto drawnBefore = backend->FramesDrawn();
    const auto shot = std::filesystem::path(::testing::TempDir()) / "unchanged-frame-last.png";
    std::filesystem::remove(shot);
    eng::sdl::RunOptions run;
    run.frames = 30;
    run.screenshot = shot;
    run.fixedStep = true;
    eng::sdl::SdlRunner runner(App(), *backend, run);
    runner.Run();
    EXPECT_EQ(runner.FramesRun(), 30);
    EXPECT_NEAR(eng::Time::TimeSinceStart() - before, 30.0 / eng::Time::TargetFrameRate(), 1e-6);
    EXPECT_EQ(backend->FramesDrawn() - drawnBefore, 2u)
        << "the first frame, and the last one for its screenshot";
    auto saved = eng::sdl::PngFile::Load(shot);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(Near(saved->At(540, 960), {255, 0, 0, 255}));
}

}  // namespace
