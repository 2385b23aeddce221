#pragma once
#include <optional>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace eng {

/// Keys the game tests for. Letters map to their upper-case ASCII code.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Return = 13,  // either Enter key
    Escape = 27,
    Space = 32,
    Alpha0 = '0',  // the digit keys of the main block or the keypad
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'A',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1 = 1001,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back = 2000,  // the phone's back button; Escape on a desktop
    UpArrow = 3000,
    DownArrow,
    LeftArrow,
    RightArrow,
    Control = 3100,  // either Ctrl key
    Shift,           // either Shift key
};

/// Pointer and keyboard state of the current frame, fed by the backend (or a test) before the
/// frame and cleared of its one-frame edges after it. Screen coordinates are pixels with the
/// origin at the top-left corner, y growing downwards.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static float MouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    /// The key is held (went down and has not come up).
    static bool GetKey(KeyCode key);
    /// The key went down this frame with a Ctrl key held, as the key's own event said: a
    /// shortcut pressed and let go within one frame still counts.
    static bool GetKeyDownWithControl(KeyCode key);
    /// The key went down this frame with a Shift key held, as the key's own event said.
    static bool GetKeyDownWithShift(KeyCode key);
    /// The text typed this frame (UTF-8, in the order typed; no control keys), for a text
    /// field that has the keyboard.
    static const std::string& TextTyped();
    /// The whole new text of the device's own text box, when the player changed it this frame
    /// (a browser's input field holds what is typed, pasted and rubbed out); else nothing.
    static const std::optional<std::string>& TextReplaced();
    /// A text field has the keyboard: keys type into it, so the game's key shortcuts keep out
    /// of the way.
    static bool Typing();
    static void SetTyping(bool typing);

    // --- fed by the backend ---
    static void FeedPointerMove(Vec2 screen);
    static void FeedPointerDown(Vec2 screen);
    static void FeedPointerUp(Vec2 screen);
    static void FeedScroll(float delta);
    /// `control`, `shift`: a Ctrl or Shift key was held when the key went down (a held Control
    /// or Shift key counts too).
    static void FeedKeyDown(KeyCode key, bool control = false, bool shift = false);
    static void FeedKeyUp(KeyCode key);
    static void FeedText(const std::string& utf8);
    static void FeedTextReplaced(std::string whole);
    /// Lets go of every held key (the window lost the keyboard).
    static void ReleaseKeys();
    /// Clears the edges of the frame that just ran.
    static void EndFrame();
    static void Reset();
};

}  // namespace eng
