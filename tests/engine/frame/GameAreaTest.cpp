// A window of another shape than the game: the game is laid out on the largest rectangle of
// its shape, drawn inside it, tapped through it, and only backdrops reach the spare room.
#include "engine/core/Camera.h"
#include "engine/frame/SceneDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::RectF;
using eng::Screen;

// Width over height.
constexpr float kPortrait = 9.f / 16.f;

TEST(GameAreaShape, IsTheLargestRectangleOfTheShapeCentredInTheWindow) {
    struct Case {
        int w, h;
        float shape;
        Screen::Area want;
    };
    // The missing side is rounded to the nearest pixel and the spare room halved downwards. For
    // 1200 x 700 the width is 700 * 9 / 16 = 393.75, so 394, and x is (1200 - 394) / 2 = 403. For
    // 400 x 1000 the height is 711, and half of the 289 spare rows gives y 144.
    const Case cases[] = {
        {540, 960, kPortrait, {0, 0, 540, 960}},  // the shape itself
        {2160, 3840, kPortrait, {0, 0, 2160, 3840}},
        {1200, 700, kPortrait, {403, 0, 394, 700}},  // landscape: pillar-boxed
        {1920, 1080, kPortrait, {656, 0, 608, 1080}},
        {400, 1000, kPortrait, {0, 144, 400, 711}},  // taller: spare height
        {270, 480, kPortrait, {0, 0, 270, 480}},
        {1080, 1921, kPortrait, {0, 0, 1080, 1920}},  // one row spare: still centred
        {1200, 700, 0, {0, 0, 1200, 700}},            // no shape: the whole window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Screen::GameAreaFor(c.w, c.h, c.shape), c.want);
    }
}

TEST(GameAreaShape, KeepsInsideTheSafeAreaAndCutsInsetsThatLeaveNoRoom) {
    struct Case {
        const char* what;
        int w, h;
        float shape;
        Screen::Insets insets;
        Screen::Area want;
    };
    // Insets are in the order top, right, bottom, left. They are taken off the window first and
    // the shape is fitted into what is left: a top inset of 100 leaves 1200 x 600, so the width is
    // 338 and x is 431. Insets that use up a side still leave one pixel, so a width or height
    // never reaches zero: with 500 above and below in 300 rows, y is cut to 299 and the height is
    // 1.
    const Case cases[] = {
        {"a notch and a home bar", 390, 844, 0, {47, 0, 34, 0}, {0, 47, 390, 763}},
        {"landscape notch", 844, 390, 0, {0, 47, 21, 47}, {47, 0, 750, 369}},
        {"shaped inside the safe area", 1200, 700, kPortrait, {100, 0, 0, 0}, {431, 100, 338, 600}},
        {"negative insets count as none", 400, 300, 0, {-5, -5, -5, -5}, {0, 0, 400, 300}},
        {"insets wider than the window", 400, 300, 0, {0, 300, 0, 300}, {300, 0, 1, 300}},
        {"insets taller than the window", 400, 300, 0, {500, 0, 500, 0}, {0, 299, 400, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Screen::GameAreaFor(c.w, c.h, c.shape, c.insets), c.want);
    }
}

TEST(GameAreaShape, SafeAreaInsetsMoveTheGameAreaAndPointers) {
    // Without a shape the game area is the whole safe area, so the numbers below show the effect
    // of the insets alone.
    Screen::SetGameShape(0);
    Screen::SetSize(390, 844);
    const unsigned before = Screen::Generation();
    Screen::SetSafeArea({.top = 47, .right = 0, .bottom = 34, .left = 0});
    EXPECT_EQ(Screen::Width(), 390);
    // 844 - 47 - 34 = 763. The game's size leaves out the insets, although the window's size has
    // not changed.
    EXPECT_EQ(Screen::Height(), 763);
    EXPECT_NE(Screen::Generation(), before);  // layouts made for the old size are stale
    // Window row 47 is the first one below the top inset, so it is row 0 of the game.
    EXPECT_FLOAT_EQ(Screen::WindowToGame({10, 47}).y, 0);
    Screen::SetSafeArea({});
    EXPECT_EQ(Screen::GameArea(), (Screen::Area{0, 0, 390, 844}));
    // Screen is reached through static functions, so what is set here outlasts the test; the safe
    // area has been cleared above and the size is set away from this test's window.
    Screen::SetSize(1080, 1920);
}

class GameAreaTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetGameShape(kPortrait);
        Screen::SetSize(1200, 700);  // game area 394 x 700 at x 403
        cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
        // The size is half the visible height: 7 units on 700 rows.
        cam->SetOrthographicSize(3.5f);  // 100 px per unit on the 700-high game area
    }
    // Builds the draw list the way a frame would, for the whole window with the game area inside
    // it. Both sizes are read from Screen at the call, so a test that resizes first gets the new
    // area.
    eng::DrawList Build() {
        eng::DrawList list;
        const Screen::Area a = Screen::GameArea();
        eng::SceneDraw::Build(list, Screen::WindowWidth(), Screen::WindowHeight(),
                              RectF{float(a.x), float(a.y), float(a.width), float(a.height)}, cam);
        return list;
    }
    eng::Camera* cam = nullptr;
};

TEST_F(GameAreaTest, TheGameSeesOnlyItsAreaAndAStretchedCanvasFillsIt) {
    EXPECT_EQ(Screen::Width(), 394);
    EXPECT_EQ(Screen::Height(), 700);
    // The camera takes its aspect from the game area, not from the 1200 x 700 window; otherwise
    // the picture would be stretched.
    EXPECT_FLOAT_EQ(cam->Aspect(), 394.f / 700.f);
    auto* full = eng::ui::CreateUiObject("full", Root());
    full->GetComponent<eng::ui::RectTransform>()->Stretch();
    // Canvas coordinates start at the corner of the game area, so the offset of 403 does not show
    // here. It comes in only when the draw list is built.
    ExpectRect(full->GetComponent<eng::ui::RectTransform>()->ScreenRect(), {0, 0, 394, 700});
    // A pointer at the window's pixel (403 + 10, 20) is at (10, 20) of the game.
    const eng::Vec2 p = Screen::WindowToGame({413, 20});
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 20);
}

TEST_F(GameAreaTest, WorldAndCanvasAreDrawnInsideTheAreaAndClippedToIt) {
    auto* r = eng::GameObject::Create("ball")->AddComponent<eng::SpriteRenderer>();
    // 50 pixels at 50 per unit make a sprite one unit wide, which is 100 pixels in the window.
    r->SetSprite(eng::Sprite::Create(eng::Image(50, 50, {255, 255, 255, 255}), {50}));
    r->transform().SetPosition({1, 0, 0});
    auto* corner = eng::ui::CreateUiObject("corner", Root());
    // Anchor and pivot {0, 1} pin the image's top-left corner to that of the canvas.
    corner->GetComponent<eng::ui::RectTransform>()->Place({0, 1}, {0, 0}, {100, 100}, {0, 1});
    corner->AddComponent<eng::ui::Image>();

    const eng::DrawList list = Build();
    // The world comes first and the canvas after it, so command 0 is the ball and command 1 the
    // corner image.
    ASSERT_EQ(list.commands.size(), 2u);
    ASSERT_EQ(list.clips.size(), 1u);
    ExpectRect(list.clips[0], {403, 0, 394, 700});
    // One unit right of the centre of the area: 403 + 197 + 100.
    ExpectRect(list.commands[0].dst, {700 - 50, 350 - 50, 100, 100});
    // A command's clip is an index into list.clips; -1 stands for no clip.
    EXPECT_EQ(list.commands[0].clip, 0);
    // The canvas' top-left corner is the area's.
    const float k = canvas->ScaleFactor();
    ExpectRect(list.commands[1].dst, {403, 0, 100 * k, 100 * k});
    EXPECT_EQ(list.commands[1].clip, 0);
}

TEST_F(GameAreaTest, ABackdropCoversTheWindowUnderEverythingAndTakesNoClicks) {
    int clicks = 0;
    eng::ui::Canvas* backdrop = MakeCanvas("backdrop", 100);  // its order does not lift it
    backdrop->SetBackdrop(true);
    auto* picture = eng::ui::CreateUiObject("picture", backdrop->gameObject());
    picture->GetComponent<eng::ui::RectTransform>()->Stretch();
    picture->AddComponent<eng::ui::Image>();
    // This button shares its counter with the one in the game, so a click that the backdrop took
    // would show up in the counts below.
    picture->AddComponent<eng::ui::Button>()->onClick.AddPersistentListener([&] { ++clicks; });
    auto* button = CountingButton("button", Root(), {0, 0}, {200, 200}, &clicks);

    const eng::DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    // The backdrop is the first command in spite of its order of 100, and its stretched picture
    // covers the window, not the game area.
    ExpectRect(list.commands[0].dst, {0, 0, 1200, 700});
    EXPECT_EQ(list.commands[0].clip, -1);
    EXPECT_EQ(list.commands[1].clip, 0);

    // In the band beside the game nothing is hit; the button in the middle is.
    TapScreen(Screen::WindowToGame({100, 350}));
    // Window x 100 is -303 in the game's coordinates: outside the area, but over the backdrop's
    // picture.
    EXPECT_EQ(clicks, 0);
    TapScreen(CenterOf(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    // The raycast must find no object there at all, which is more than a click that is merely not
    // counted.
    EXPECT_FALSE(eng::ui::EventSystem::Current().Raycast(Screen::WindowToGame({100, 350})).object);
}

TEST_F(GameAreaTest, AWindowOfTheGamesShapeDrawsNoBackdropAndNeedsNoClip) {
    // 540 / 960 is exactly 9 / 16, so the area is the whole window and there is nothing to clip
    // away.
    Screen::SetSize(540, 960);
    MakeCanvas("backdrop", 0)->SetBackdrop(true);
    auto* r = eng::GameObject::Create("ball")->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::Sprite::Create(eng::Image(50, 50, {255, 255, 255, 255})));
    const eng::DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].clip, -1);
    EXPECT_TRUE(list.clips.empty());
}

TEST_F(GameAreaTest, ResizingCountsOnlyChangesOfTheAreasSize) {
    const unsigned before = Screen::Generation();
    // The area stays 394 x 700 and only moves from x 403 to x 453. A move alone must not count,
    // because layouts depend on the size.
    Screen::SetSize(1300, 700);  // wider window, the same area
    EXPECT_EQ(Screen::Generation(), before);
    // At 800 rows the area becomes 450 x 800, a new size, and the resize counts once, not once for
    // each side.
    Screen::SetSize(1300, 800);
    EXPECT_EQ(Screen::Generation(), before + 1);
}

}  // namespace
