/*
 * Keeps one process-wide input snapshot that the Feed calls write and the getters read. A press
 * sets both a one-frame edge and a held state; EndFrame drops the edges, scroll and text, while
 * held states outlive the frame. Feeding therefore comes before the frame's readers and EndFrame
 * after them. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/core/Input.h"

namespace eng {
namespace {
struct InputState {
    Vec2 position;
    bool held = false, down = false, up = false;
    float scroll = 0;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDownWithControl;
    std::set<KeyCode> keysDownWithShift;
    std::string typed;
    std::optional<std::string> replaced;
    bool typing = false;
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
Vec2 Input::MousePosition() {
    return S().position;
}
float Input::MouseScrollDelta() {
    return S().scroll;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.count(key) > 0;
}
bool Input::GetKey(KeyCode key) {
    return S().keysHeld.count(key) > 0;
}

void Input::FeedPointerMove(Vec2 screen) {
    S().position = screen;
}
void Input::FeedPointerDown(Vec2 screen) {
    S().position = screen;
    S().held = true;
    S().down = true;
}
void Input::FeedPointerUp(Vec2 screen) {
    S().position = screen;
    // `down` stays set, so a click within one frame reports both edges while GetMouseButton reads
    // false.
    S().held = false;
    S().up = true;
}
void Input::FeedScroll(float delta) {
    // Wheel events add up within a frame: 1, 1 and -0.5 read as 1.5.
    S().scroll += delta;
}
bool Input::GetKeyDownWithControl(KeyCode key) {
    return S().keysDownWithControl.count(key) > 0;
}
bool Input::GetKeyDownWithShift(KeyCode key) {
    return S().keysDownWithShift.count(key) > 0;
}
void Input::FeedKeyDown(KeyCode key, bool control, bool shift) {
    // Tested before `key` joins keysHeld, so a first press of Control alone does not count as made
    // with Control unless the caller's flag says so.
    if (control || S().keysHeld.count(KeyCode::Control)) S().keysDownWithControl.insert(key);
    if (shift || S().keysHeld.count(KeyCode::Shift)) S().keysDownWithShift.insert(key);
    S().keysDown.insert(key);
    S().keysHeld.insert(key);
}
void Input::FeedKeyUp(KeyCode key) {
    S().keysHeld.erase(key);
}
const std::string& Input::TextTyped() {
    return S().typed;
}
const std::optional<std::string>& Input::TextReplaced() {
    return S().replaced;
}
bool Input::Typing() {
    return S().typing;
}
void Input::SetTyping(bool typing) {
    S().typing = typing;
}
void Input::FeedText(const std::string& utf8) {
    S().typed += utf8;
}
void Input::FeedTextReplaced(std::string whole) {
    // Text fed later in the same frame collects in `typed` again, so both can be set at once.
    S().replaced = std::move(whole);
    S().typed.clear();  // what was typed before is part of the box's text
}
void Input::ReleaseKeys() {
    S().keysHeld.clear();
}
void Input::EndFrame() {
    S().down = S().up = false;
    S().scroll = 0;
    S().keysDown.clear();
    S().keysDownWithControl.clear();
    S().keysDownWithShift.clear();
    S().typed.clear();
    S().replaced.reset();
}
void Input::Reset() {
    S() = InputState{};
}

}  // namespace eng
