#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/platform/WindowPlace.h"
#include "engine/platform/sdl/DrawListRenderer.h"
#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/Presenter.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/DrawList.h"

namespace eng {
class Camera;
}

namespace eng::sdl {

struct BackendOptions {
    /// No window on any display: SDL's dummy video and audio drivers, software rendering.
    bool headless = false;
    int width = 540, height = 960;  ///< window size in screen points
    /// The window cannot be made smaller than this (screen points); 0 leaves it free.
    int minWidth = 0, minHeight = 0;
    std::string title = "Tube Sort";
    bool vsync = true;
    /// Sound through the audio device; headless runs play none and open no device.
    bool audio = true;
    bool software = false;  ///< force the software renderer even with a display
    /// The platform gives the window its place itself (the browser's canvas): there is no
    /// display server to look for.
    bool displayGiven = false;
    /// Where the window opens (fitted to the displays there are now first); unset, centred
    /// at `width` x `height`.
    std::optional<WindowPlace> place = std::nullopt;
};

/// The window and its renderer, the texture and label caches, and the audio device. It
/// draws the running scene once per frame and can read the frame back. How a drawn frame
/// reaches the window is its presenter's business (Presenter), chosen once with the window.
class SdlBackend {
public:
    /// Starts SDL and opens the window. Throws EngineError with a message for the player
    /// (no display without --headless, no renderer) instead of a bare library message.
    explicit SdlBackend(const BackendOptions& options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Draws the scene (world through the main camera, then the canvases) into the back buffer,
    /// unless it would show exactly what the screen shows already (the same draw list, label
    /// versions and window): then nothing is drawn and the next Present is skipped too.
    void Render();
    /// Shows the back buffer; does nothing after a Render that drew nothing.
    void Present();
    /// Makes the next Render draw even an unchanged frame: the window's pixels were lost
    /// (uncovered, shown again, the renderer's textures reset).
    void Invalidate() { shownValid_ = false; }
    /// Whether the last Render drew (false: the frame on screen was still right).
    bool LastFrameDrawn() const { return !skipped_; }
    /// Whether pictures or labels are still being painted on workers (those of a scene hidden
    /// under a cover, readied for when the cover lifts, or repaints after a resize) that were
    /// handed over before this frame. Work handed over in this frame is left out: a cover
    /// told to close now still hides the next frame (its closing starts from its opening
    /// pose), which takes that work in.
    bool ArtPending() const {
        return textures_->Repaints().PaintingFromEarlierFrames() ||
               labels_->RenderingFromEarlierFrames();
    }
    /// Blocks until the work of the workers that ArtPending reports is done (it is taken in
    /// at the next Render).
    void WaitForArt() const {
        textures_->Repaints().Wait();
        labels_->WaitForRendering();
    }
    /// Frames drawn and presented since start.
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    /// The part of the screen the last drawn frame drew again (window pixels); the whole
    /// screen unless only a few things moved on a frame otherwise the same as the one before.
    RectF LastDamage() const { return lastDamage_; }
    /// Reads the frame drawn last (before Present) as a picture.
    Image ReadPixels();
    /// Draws `camera`'s view of the world into an off-screen picture.
    std::optional<Image> RenderCamera(const Camera& camera, int width, int height);
    /// Saves the drawn frame now, or once the next frame has been drawn if none has been yet.
    void QueueScreenshot(std::filesystem::path file, PngFile::Write how = PngFile::Write::Replace) {
        pendingShots_.push_back({std::move(file), how});
    }
    /// Writes queued screenshots of the frame just drawn; the runner calls it before Present.
    void FlushScreenshots();

    /// Reads the drawable size (pixels, high-DPI included) into eng::Screen.
    void RefreshScreenSize();
    /// The picture the desktop shows for the window (task bar, title bar, switcher).
    void SetWindowIcon(const Image& icon);
    /// Takes the window off the screen at once (the game is closing: what is left to do
    /// should not keep a dead window in front of the player).
    void HideWindow();
    /// Full screen on the window's display, or back to the window as it was (the desktop's:
    /// nothing where the platform places the window itself).
    void ToggleFullscreen();
    bool Fullscreen() const;
    /// The window's place to keep for the next run: in full screen, the place it goes back to.
    WindowPlace Place() const;
    /// The window was moved or resized by the player: a place to go back to from full screen.
    void NoteWindowMoved();
    /// The usable areas of the displays there are, the main one first (screen points).
    static std::vector<WindowPlace::Area> DisplayAreas();
    int PixelWidth() const { return pixelW_; }
    int PixelHeight() const { return pixelH_; }
    /// Screen pixels per window point (2 on a high-DPI display).
    float PixelRatio() const;
    bool Accelerated() const { return accelerated_; }
    const char* RendererName() const { return rendererName_; }
    /// Whether the last Render took in a batch of pictures or labels painted on workers and
    /// none is under way: the moment for the runner to hand freed memory back.
    bool ArtSettled() const { return artSettled_; }

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    TextureCache& Textures() { return *textures_; }
    LabelCache& Labels() { return *labels_; }
    const DrawList& LastDrawList() const { return list_; }

private:
    BackendOptions options_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<LabelCache> labels_;
    std::unique_ptr<DrawListRenderer> executor_;
    std::unique_ptr<Presenter> presenter_;
    DrawList list_;
    FrameSignature signature_, shown_;               // this frame's, and the one on screen
    std::vector<std::optional<RectF>> shownLabels_;  // where the frame on screen put its labels
    bool shownValid_ = false;  // the presenter's pixels hold the frame `shown_` describes
    RectF lastDamage_;
    bool wholeFrame_ = true;  // the last drawn frame was drawn whole
    bool skipped_ = false;
    bool artSettled_ = false;
    std::uint64_t framesBuilt_ = 0;  // Render calls, for the purge every 60 of them
    std::uint64_t framesDrawn_ = 0;
    struct PendingShot {
        std::filesystem::path file;
        PngFile::Write how;
    };
    std::vector<PendingShot> pendingShots_;
    int pixelW_ = 0, pixelH_ = 0;
    WindowPlace windowed_;  // where the window stands when it is not full screen
    bool accelerated_ = false;
    const char* rendererName_ = "";
    bool drawn_ = false;
    bool presented_ = false;  // a frame has reached the screen
};

}  // namespace eng::sdl
