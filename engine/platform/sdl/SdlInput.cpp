/*
 * Translates SDL's events one at a time into calls on Input, and passes window changes on to the
 * backend. Mouse and finger positions come in different units; both are brought to drawable pixels
 * in Handle and then go through PointerAt, which moves them into the game area. Between events it
 * remembers which finger holds the pointer, whether the window is in the background and whether
 * quitting was asked. The runner hands over events as it polls or waits for them and reads the two
 * flags afterwards; once set, the quit flag stays set.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace eng::sdl {
namespace {

// The ranges rely on SDL numbering these keys consecutively, so an offset from the first key is
// enough: SDLK_c lies 2 after SDLK_a and gives 'A' + 2, which is 'C'. None marks a key the game
// does not hear about; Handle drops it.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int('A') + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int('0') + (k - SDLK_0));
    // SDL puts keypad 0 after keypad 9, so it cannot share this offset and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int('1') + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Alpha0;
        case SDLK_KP_ENTER:
        case SDLK_RETURN2:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Control;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        default:
            return KeyCode::None;
    }
}

}  // namespace

void SdlInput::PointerAt(float x, float y, int kind) {
    // The game counts from the corner of its own area, not of the window.
    const Vec2 p = Screen::WindowToGame({x, y});
    if (kind == 1)
        Input::FeedPointerDown(p);
    else if (kind == 2)
        Input::FeedPointerUp(p);
    else
        Input::FeedPointerMove(p);
}

void SdlInput::Handle(const SDL_Event& e) {
    // SDL gives mouse positions in window points. At a ratio of 2, a click at (100, 50) becomes
    // pixel (200, 100).
    const float ratio = backend_.PixelRatio();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            backend_.Textures().Composites().Clear();  // what was drawn into textures is gone
            backend_.Invalidate();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // The size is read again before the place is noted. NoteWindowMoved ignores a full
                // screen, maximised or minimised window, so going full screen does not overwrite
                // the place to come back to.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    backend_.RefreshScreenSize();
                    backend_.NoteWindowMoved();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    backend_.NoteWindowMoved();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Unless its steps are fixed, the runner now sleeps in the event queue and
                    // runs no frames until one of the events below clears this.
                    background_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    background_ = false;
                    backend_.Invalidate();  // what the window showed may be gone
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys let go of in another window never come up here.
                    Input::ReleaseKeys();
                    break;
                default:
                    break;
            }
            break;
        // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerAt(e.motion.x * ratio, e.motion.y * ratio, 0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                PointerAt(e.button.x * ratio, e.button.y * ratio,
                          e.type == SDL_MOUSEBUTTONDOWN ? 1 : 2);
            break;
        case SDL_MOUSEWHEEL:
            // The precise amount keeps fractions of a notch, which smooth wheels and touchpads
            // send.
            Input::FeedScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer and -1 means none does. A second finger is
            // ignored: its id matches neither the motion nor the lift case.
            if (finger_ == -1) {
                finger_ = e.tfinger.fingerId;
                // Finger positions are fractions of the window, so they are scaled by the drawable
                // size and not by the ratio: 0.5 across 1080 pixels is 540.
                PointerAt(e.tfinger.x * backend_.PixelWidth(), e.tfinger.y * backend_.PixelHeight(),
                          1);
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_)
                PointerAt(e.tfinger.x * backend_.PixelWidth(), e.tfinger.y * backend_.PixelHeight(),
                          0);
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == finger_) {
                // Frees the pointer for the next finger that lands. One already resting on the
                // screen does not take over, since only a finger going down can claim it.
                finger_ = -1;
                PointerAt(e.tfinger.x * backend_.PixelWidth(), e.tfinger.y * backend_.PixelHeight(),
                          2);
            }
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press; its automatic repeats are dropped, F11's included,
            // or holding it would keep switching full screen back and forth.
            if (!e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) backend_.ToggleFullscreen();
                KeyCode k = MapKey(e.key.keysym.sym);
                // The event's own modifiers: by frame time the Ctrl key may be up again.
                if (k != KeyCode::None)
                    Input::FeedKeyDown(k, (e.key.keysym.mod & KMOD_CTRL) != 0,
                                       (e.key.keysym.mod & KMOD_SHIFT) != 0);
                // Escape doubles as the Back key, so one press feeds both codes.
                if (k == KeyCode::Escape) Input::FeedKeyDown(KeyCode::Back);
            }
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKeyUp(k);
            // Pairs with the second press fed for Escape; without it Back would go down and not
            // come up.
            if (k == KeyCode::Escape) Input::FeedKeyUp(KeyCode::Back);
            break;
        }
        default:
            break;
    }
}

}  // namespace eng::sdl
