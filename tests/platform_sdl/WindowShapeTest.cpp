// A real (dummy-driver) window wider than the game: pixels and mouse events go through the
// game area, keys carry their held state.
#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform_sdl/SdlFixture.h"

namespace {

// Opens a headless 1200 x 700 window around a 9:16 game area and checks both directions across its
// border: pixels read back from a drawn frame, and SDL events turned into engine input. Events are
// built by hand and given straight to the input object's handler, so SDL's own queue plays no
// part. Tests that send events must first create that object on the replaced backend; the drawing
// test leaves it null.
class LandscapeWindow : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // Dropped before the new one is made: the assignment below alone would build the second
        // backend while the first still lived.
        backend.reset();
        eng::Screen::SetGameShape(9.f / 16);
        backend = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1200, .height = 700, .audio = false});
        cam->SetOrthographicSize(3.5f);
    }
    // `x` and `y` are window pixels, counted from the window's corner and not the game area's.
    void MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        input->Handle(e);
    }
    // Only the keycode is filled in; scancode and modifiers stay zero, so the keycode alone must
    // identify the key.
    void Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        input->Handle(e);
    }
    void TearDown() override {
        // The input was built on the backend, so it goes before the base class tears down.
        input.reset();
        SdlTest::TearDown();
    }
    std::unique_ptr<eng::sdl::SdlInput> input;  // made on the window of the test's size
};

TEST_F(LandscapeWindow, TheGameIsDrawnInItsAreaAndTheBandsShowTheBackdrop) {
    // 700 * 9 / 16 = 393.75, rounded to 394. The other 806 columns split into bands of 403, so the
    // area covers columns 403 to 796.
    ASSERT_EQ(eng::Screen::Width(), 394);
    auto* world = eng::GameObject::Create("world")->AddComponent<eng::SpriteRenderer>();
    world->SetSprite(eng::Sprite::Create(eng::Image(100, 100, {200, 40, 90, 255}), {1}));
    auto* backdrop = eng::GameObject::Create("backdrop")->AddComponent<eng::ui::Canvas>();
    backdrop->SetBackdrop(true);
    auto* picture = eng::ui::CreateUiObject("picture", backdrop->gameObject());
    picture->GetComponent<eng::ui::RectTransform>()->Stretch();
    picture->AddComponent<eng::ui::Image>()->SetColor(eng::Color::FromBytes(20, 200, 60));
    Frame();
    EXPECT_TRUE(Near(PixelAt(50, 350), {20, 200, 60, 255}));    // left band
    EXPECT_TRUE(Near(PixelAt(1150, 650), {20, 200, 60, 255}));  // right band
    EXPECT_TRUE(Near(PixelAt(600, 350), {200, 40, 90, 255}));   // the world, in the middle
    // The world sprite is 100 units wide: far wider than the area, yet cut at its edges.
    EXPECT_TRUE(Near(PixelAt(402, 10), {20, 200, 60, 255}));
    EXPECT_TRUE(Near(PixelAt(404, 10), {200, 40, 90, 255}));
}

TEST_F(LandscapeWindow, MouseEventsCountFromTheGameAreasCorner) {
    input = std::make_unique<eng::sdl::SdlInput>(*backend);
    auto* canvas = eng::GameObject::Create("c");
    canvas->AddComponent<eng::ui::Canvas>();
    auto* go = eng::ui::CreateUiObject("b", canvas);
    go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    go->AddComponent<eng::ui::Image>();
    int clicks = 0;
    go->AddComponent<eng::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    MouseButton(SDL_MOUSEBUTTONDOWN, 600, 350);
    // 600 - 403 = 197. The position is already up to date before any frame runs.
    EXPECT_FLOAT_EQ(eng::Input::MousePosition().x, 197);
    Frame();
    MouseButton(SDL_MOUSEBUTTONUP, 600, 350);
    Frame();
    EXPECT_EQ(clicks, 1);
    // The same spot of the game area's size, but at the window's corner: a band, no click.
    MouseButton(SDL_MOUSEBUTTONDOWN, 197, 350);
    Frame();
    MouseButton(SDL_MOUSEBUTTONUP, 197, 350);
    Frame();
    // 197 - 403 is negative, so outside the area; taken as an area position it would hit the
    // button's middle and count a second click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(LandscapeWindow, KeysAreHeldFromDownToUpAndLetGoWhenTheWindowLosesTheKeyboard) {
    input = std::make_unique<eng::sdl::SdlInput>(*backend);
    Key(SDL_KEYDOWN, SDLK_LCTRL);
    Key(SDL_KEYDOWN, SDLK_z);
    EXPECT_TRUE(eng::Input::GetKey(eng::KeyCode::Control));
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Z));
    Frame();
    // Z was never released: the down state ends with the frame, not with the key.
    EXPECT_FALSE(eng::Input::GetKeyDown(eng::KeyCode::Z));
    EXPECT_TRUE(eng::Input::GetKey(eng::KeyCode::Control));  // still held next frame
    Key(SDL_KEYUP, SDLK_LCTRL);
    EXPECT_FALSE(eng::Input::GetKey(eng::KeyCode::Control));

    // No key-up follows this press, so only the focus loss can let Control go.
    Key(SDL_KEYDOWN, SDLK_RCTRL);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->Handle(e);
    EXPECT_FALSE(eng::Input::GetKey(eng::KeyCode::Control));

    const std::pair<SDL_Keycode, eng::KeyCode> keys[] = {
        {SDLK_KP_ENTER, eng::KeyCode::Return}, {SDLK_0, eng::KeyCode::Alpha0},
        {SDLK_KP_7, eng::KeyCode::Alpha7},     {SDLK_BACKSPACE, eng::KeyCode::Backspace},
        {SDLK_LEFT, eng::KeyCode::LeftArrow},  {SDLK_ESCAPE, eng::KeyCode::Back}};
    // No frame runs between presses, so each key must report down from its own event.
    for (auto [sdl, key] : keys) {
        Key(SDL_KEYDOWN, sdl);
        EXPECT_TRUE(eng::Input::GetKeyDown(key)) << SDL_GetKeyName(sdl);
    }
}

}  // namespace
