/*
 * Answers the game's requests to the desktop. Web addresses, the clipboard, text input and rumble
 * go straight to SDL, pictures in memory or on disk go to PngFile, and whatever needs the renderer
 * goes to the backend, which is held by reference and must outlive this object. The haptic device
 * is the one resource it owns, opened at the first buzz and closed in the destructor.
 */
#include "engine/platform/sdl/SdlPlatformServices.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace eng::sdl {

SdlPlatformServices::SdlPlatformServices(SdlBackend& backend, std::string packageId,
                                         bool openBrowser)
    : backend_(backend), packageId_(std::move(packageId)), openBrowser_(openBrowser) {}

SdlPlatformServices::~SdlPlatformServices() {
    // The device has to be closed before its subsystem is shut down. A run that never buzzed skips
    // both steps.
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (hapticTried_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlPlatformServices::OpenURL(const std::string& url) {
    Log::Info("open url: ", url);
    // With the browser turned off the test stops at the flag, so SDL is not called and no failure
    // is logged.
    if (openBrowser_ && SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("open url failed: ", SDL_GetError());
}

std::string SdlPlatformServices::ClipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    // SDL hands over a buffer the caller must release with SDL_free, so the text is copied out
    // first.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void SdlPlatformServices::StartTextInput(const std::string&, RectF where) {
    // The input method's window (where there is one) opens beside the field. The game area
    // counts in drawable pixels from its own corner, SDL in window points.
    const Screen::Area area = Screen::GameArea();
    const float ratio = backend_.PixelRatio();
    const float scale = ratio > 0 ? 1 / ratio : 1;
    // With the game area starting at x = 100 and a ratio of 2, a field at x = 60 lands at (60 +
    // 100) * 0.5 = 80 window points.
    SDL_Rect rect{int((where.x + float(area.x)) * scale), int((where.y + float(area.y)) * scale),
                  int(where.w * scale), int(where.h * scale)};
    // Set before input starts, so the input method opens at the right spot; if input is already
    // active, only the rectangle changes.
    SDL_SetTextInputRect(&rect);
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlPlatformServices::StopTextInput() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

bool SdlPlatformServices::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning("the clipboard took nothing: ", SDL_GetError());
    return false;
}

void SdlPlatformServices::Vibrate() {
    if (!hapticTried_) {
        // Marked before trying, so a machine without rumble is probed once and not at each buzz.
        hapticTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
            SDL_Haptic* h = SDL_HapticOpen(0);
            // A device that opens but cannot rumble is closed again, so a non-null haptic_ is
            // ready to play.
            if (h && SDL_HapticRumbleInit(h) == 0)
                haptic_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
    }
    // Strength runs from 0 to 1 and the length is in milliseconds.
    if (haptic_) SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.6f, 120);
}

std::filesystem::path SdlPlatformServices::PersistentDataPath() const {
    // Without a running App the path is empty, which callers have to expect.
    return App::HasCurrent() ? App::Current().Options().dataDir : std::filesystem::path();
}

// This only queues the shot: the file is written when the runner flushes the queue after drawing,
// not by the time this returns.
void SdlPlatformServices::CaptureScreenshot(const std::filesystem::path& file) {
    // The player's shots go beside the data folder under names anyone can foresee: made new,
    // never written through a link or over a file already there.
    backend_.QueueScreenshot(file, PngFile::Write::NewFileOnly);
}

std::optional<Image> SdlPlatformServices::RenderCamera(const Camera& camera, int width,
                                                       int height) {
    return backend_.RenderCamera(camera, width, height);
}

bool SdlPlatformServices::SavePng(const Image& image, const std::filesystem::path& file) {
    return PngFile::Save(image, file);
}

std::optional<Image> SdlPlatformServices::DecodeImage(const std::vector<std::uint8_t>& bytes,
                                                      const std::string& name) {
    return PngFile::Decode(bytes, name);
}

bool SdlPlatformServices::ArtPending() const {
    return backend_.ArtPending();
}

}  // namespace eng::sdl
