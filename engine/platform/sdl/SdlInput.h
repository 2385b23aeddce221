#pragma once
#include <SDL.h>

namespace eng::sdl {

class SdlBackend;

/// Turns SDL events into eng::Input: the left mouse button and the first finger are the one
/// primary pointer (in drawable pixels), the wheel scrolls, keys go down. It also notes when
/// the window is closed, resized or sent to the background.
class SdlInput {
public:
    explicit SdlInput(SdlBackend& backend) : backend_(backend) {}

    void Handle(const SDL_Event& e);
    bool QuitAsked() const { return quit_; }
    /// Minimised or hidden: the game is in the background and no frames run.
    bool InBackground() const { return background_; }

private:
    void PointerAt(float x, float y, int kind);  // kind: 0 move, 1 down, 2 up
    SdlBackend& backend_;
    bool quit_ = false;
    bool background_ = false;
    SDL_FingerID finger_ = -1;
};

}  // namespace eng::sdl
