#pragma once
#include <string>

#include "engine/platform/PlatformServices.h"

namespace eng::sdl {

class SdlBackend;

/// The desktop's platform services: the browser through SDL, rumble where a haptic device
/// exists, PNG files through libpng, captures through the backend's renderer.
class SdlPlatformServices : public PlatformServices {
public:
    /// With `openBrowser` false (headless runs) web addresses are only written to the log.
    SdlPlatformServices(SdlBackend& backend, std::string packageId, bool openBrowser);
    ~SdlPlatformServices() override;

    void OpenURL(const std::string& url) override;
    std::string PackageIdentifier() const override { return packageId_; }
    void Vibrate() override;
    std::string ClipboardText() const override;
    bool SetClipboardText(const std::string& text) override;
    std::filesystem::path PersistentDataPath() const override;
    void CaptureScreenshot(const std::filesystem::path& file) override;
    std::optional<Image> RenderCamera(const Camera& camera, int width, int height) override;
    bool SavePng(const Image& image, const std::filesystem::path& file) override;
    std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes,
                                     const std::string& name) override;
    bool ArtPending() const override;
    void StartTextInput(const std::string& text, RectF where) override;
    void StopTextInput() override;

private:
    SdlBackend& backend_;
    std::string packageId_;
    bool openBrowser_;
    bool hapticTried_ = false;
    void* haptic_ = nullptr;  // SDL_Haptic, opened on the first buzz
};

}  // namespace eng::sdl
