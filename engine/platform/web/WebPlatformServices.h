#pragma once
#include "engine/platform/sdl/SdlPlatformServices.h"

namespace eng::web {

/// The device's services in the browser: the SDL backend's, except that an address opens in
/// a new tab (cut off from the game's page) and a buzz goes through the browser's vibration,
/// where it has one.
class WebPlatformServices : public sdl::SdlPlatformServices {
public:
    using SdlPlatformServices::SdlPlatformServices;
    void OpenURL(const std::string& url) override;
    void Vibrate() override;
};

}  // namespace eng::web
