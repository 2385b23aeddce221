#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/DrawList.h"

namespace eng {

class Camera;

/// What the game asks of the device beyond drawing and sound. The SDL backend implements it
/// for the desktop; headless runs and tests use the recording implementation, which writes
/// down what was asked instead of doing it.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    /// Opens a web address in the system browser (or the store app on a phone).
    virtual void OpenURL(const std::string& url) = 0;
    /// The app's package identifier, as set at start-up.
    virtual std::string PackageIdentifier() const = 0;
    /// A short buzz where the device can; nothing where it cannot.
    virtual void Vibrate() = 0;
    /// The folder where the player's data lives (settings, logs, screenshots' parent).
    virtual std::filesystem::path PersistentDataPath() const = 0;
    /// Saves the screen to a new PNG file once the current frame has been drawn: a file or a
    /// link already under that name is left as it is and nothing is written.
    virtual void CaptureScreenshot(const std::filesystem::path& file) = 0;
    /// Draws `camera`'s view of the world (no UI) into a width x height picture.
    virtual std::optional<Image> RenderCamera(const Camera& camera, int width, int height) = 0;
    /// PNG encoding; false when it failed or is not available.
    virtual bool SavePng(const Image& image, const std::filesystem::path& file) = 0;
    /// Decodes a picture file already read into memory; nothing when it is not one. `name`
    /// only names it in the log.
    virtual std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes,
                                             const std::string& name) = 0;
    /// Whether the renderer is still painting pictures on other threads for what the screen
    /// does not show yet (a scene under the loading cover), so a cover may wait for them.
    virtual bool ArtPending() const { return false; }
    /// The text on the system clipboard, empty when there is none (or no clipboard).
    virtual std::string ClipboardText() const { return {}; }
    /// Puts a text on the system clipboard; false where there is no clipboard.
    virtual bool SetClipboardText(const std::string&) { return false; }
    /// Hands a line to share (a result, a board's link) to the device's way of sharing:
    /// a phone's share sheet where there is one, else the clipboard. True when it went.
    virtual bool Share(const std::string& text) { return SetClipboardText(text); }
    /// The address a board code is appended to (after "#b=") to make a link that opens the
    /// game on that board; empty where the game is not played at an address (the desktop).
    virtual std::string BoardLinkBase() const { return {}; }
    /// A text field holding `text` has the keyboard at `where` (pixels of the game area):
    /// the device brings up what typing needs there (a phone's keyboard, an input method's
    /// window, the browser's own input box). Called every frame while the field has it. What
    /// is typed arrives through Input (TextTyped, TextReplaced, the keys).
    virtual void StartTextInput(const std::string& text, RectF where) {
        (void)text;
        (void)where;
    }
    /// The field let go of the keyboard.
    virtual void StopTextInput() {}
    /// The device keeps the field's text in a box of its own and hands over the whole text
    /// (Input::TextReplaced) rather than the keys typed: the field then leaves typed text,
    /// Backspace and Ctrl+V to that box.
    virtual bool KeepsOwnTextBox() const { return false; }
};

/// Records every request; draws and encodes nothing.
class RecordingPlatformServices : public PlatformServices {
public:
    RecordingPlatformServices(std::string packageId, std::filesystem::path dataPath)
        : packageId_(std::move(packageId)), dataPath_(std::move(dataPath)) {}

    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    std::string PackageIdentifier() const override { return packageId_; }
    void Vibrate() override { ++vibrations; }
    std::filesystem::path PersistentDataPath() const override { return dataPath_; }
    void CaptureScreenshot(const std::filesystem::path& file) override {
        screenshots.push_back(file);
    }
    std::optional<Image> RenderCamera(const Camera&, int, int) override { return std::nullopt; }
    bool SavePng(const Image&, const std::filesystem::path& file) override {
        savedPngs.push_back(file);
        return false;
    }
    std::optional<Image> DecodeImage(const std::vector<std::uint8_t>&,
                                     const std::string&) override {
        return std::nullopt;
    }

    bool ArtPending() const override { return artPending; }
    std::string ClipboardText() const override { return clipboard; }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    void StartTextInput(const std::string&, RectF where) override {
        textInputAt = where;
        textInput = true;
    }
    void StopTextInput() override { textInput = false; }

    /// What the clipboard holds.
    std::string clipboard;
    std::vector<std::string> openedUrls;
    std::vector<std::filesystem::path> screenshots;
    /// A text field has asked for the keyboard, at this place.
    bool textInput = false;
    RectF textInputAt{};
    /// What ArtPending answers.
    bool artPending = false;
    std::vector<std::filesystem::path> savedPngs;
    int vibrations = 0;

private:
    std::string packageId_;
    std::filesystem::path dataPath_;
};

/// Access to the services of the running program.
class Platform {
public:
    /// The installed services; a recording set (for the running app's data folder) if none.
    static PlatformServices& Services();
    static void SetServices(std::unique_ptr<PlatformServices> services);
    /// The recording services when they are the ones in use, else null.
    static RecordingPlatformServices* Recording();
    /// The package identifier the recording services report ("com.tubesort.game" unless set).
    static void SetDefaultPackageIdentifier(std::string id);
    /// The bridge to Java on a phone; null on the desktop, where there is no Java side.
    static JavaBridge* Java();
    static void SetJava(std::unique_ptr<JavaBridge> bridge);
};

}  // namespace eng
