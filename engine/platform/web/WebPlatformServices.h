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
};

/// The board code of the page's address (`#b=CODE`), empty when it has none.
std::string BoardCodeOfAddress();

}  // namespace eng::web
