#pragma once
#include "engine/platform/sdl/SdlPlatformServices.h"

namespace eng::web {

/// The device's services in the browser: the SDL backend's, except that an address opens in
/// a new tab (cut off from the game's page) and a buzz goes through the browser's vibration,
/// where it has one. A shared line goes to the phone's share sheet where the browser has one
/// (else to the clipboard), and a board's link is the page's own address.
class WebPlatformServices : public sdl::SdlPlatformServices {
public:
    using SdlPlatformServices::SdlPlatformServices;
    void OpenURL(const std::string& url) override;
    void Vibrate() override;
    bool Share(const std::string& text) override;
    std::string BoardLinkBase() const override;
    /// A phone shows no keyboard for a canvas: a real input box of the page lies over the
    /// field (nearly transparent, the game draws the text), is focused, and holds what is
    /// typed, pasted and rubbed out there. Each call also hands its changes and its Enter and
    /// Escape to Input.
    void StartTextInput(const std::string& text, RectF where) override;
    void StopTextInput() override;
    bool KeepsOwnTextBox() const override { return true; }
};

/// The board code of the page's address (`#b=CODE`), empty when it has none.
std::string BoardCodeOfAddress();

}  // namespace eng::web
