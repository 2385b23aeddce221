#include "engine/platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/frame/SceneDraw.h"
#include "engine/platform/sdl/CanvasPresenter.h"
#include "engine/platform/sdl/GlProbe.h"
#include "engine/platform/sdl/PartialPresent.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlAudio.h"

namespace eng::sdl {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A video driver chosen by the caller that needs no display (tests set "dummy").
bool DisplaylessDriverChosen() {
    const char* v = std::getenv("SDL_VIDEODRIVER");
    if (!v) return false;
    std::string d = v;
    return d == "dummy" || d == "offscreen";
}

const char* kNeedsDisplay =
    "Tube Sort needs a display to open its window, and none was found (DISPLAY and "
    "WAYLAND_DISPLAY are not set). Run it with --headless to play without a window.";

}  // namespace

SdlBackend::SdlBackend(const BackendOptions& options) : options_(options) {
    if (options.headless) {
        // Hints, not the environment, which other threads of the program may be reading.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    } else if (!options.displayGiven && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") &&
               !DisplaylessDriverChosen()) {
        throw EngineError(kNeedsDisplay);
    }
    const char* asked = std::getenv("TUBESORT_RENDERER");
    const RendererSetting setting = ParseRendererSetting(asked);
    if (setting == RendererSetting::Unknown)
        Log::Warning("TUBESORT_RENDERER=", asked,
                     " is neither \"software\" nor \"gl\": the renderer is chosen as usual");
    bool software = options.headless || options.software || DisplaylessDriverChosen() ||
                    setting == RendererSetting::Software;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::string why = SDL_GetError();
        throw EngineError(options.headless ? "SDL would not start: " + why
                                           : std::string(kNeedsDisplay) + " (SDL: " + why + ")");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = options.width, height = options.height;
    if (options.place) {
        // A place kept from a run on other displays still opens wholly on one of these.
        const WindowPlace p =
            options.place->FittedTo(DisplayAreas(), options.minWidth, options.minHeight);
        x = p.x, y = p.y, width = p.width, height = p.height;
        if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags));
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_Quit();
        throw EngineError("could not open the window: " + why);
    }
    if (options.minWidth > 0 || options.minHeight > 0)
        SDL_SetWindowMinimumSize(window_.get(), std::max(1, options.minWidth),
                                 std::max(1, options.minHeight));
    bool gaveWay = false;  // the accelerated renderer drew, or could only draw, on the CPU
    // Where GL could only draw on the CPU, it is not brought up just to find that out: a CPU
    // GL driver took 170 ms to start, and left its threads and 60 MB behind
    // (bench/platform_sdl/StartupBench, the window start).
    if (!software && setting == RendererSetting::Auto && GlDrawsOnCpu(ReadGlOffer(window_.get())))
        software = gaveWay = true;
    if (!software) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rf));
        if (renderer_ && !KeepAccelerated(setting, PartialPresent::DrawsOnCpu(renderer_.get()))) {
            renderer_.reset();
            gaveWay = true;
        }
    }
    if (!renderer_) {
        // The window's pixels go to the display as they are, not through a GL texture of
        // SDL's own (which would bring the CPU GL driver back for every present).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
        std::string why = SDL_GetError();
        window_.reset();
        SDL_Quit();
        throw EngineError("could not make a renderer: " + why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    rendererName_ = info.name;
    presenter_ = ChoosePresenter(window_.get(), renderer_.get(), accelerated_, options.headless);
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // Headless, nobody listens: opening even the dummy device starts a thread that mixes into
    // nothing for the whole run and holds up the exit until it has wound down. In a window
    // the device opens on a thread of its own while the first frame is drawn.
    if (options.audio) {
        if (options.headless)
            Audio::SetBackend(std::make_unique<SilentAudioBackend>());
        else
            Audio::SetBackend(std::make_unique<SdlAudio>());
    }
    textures_ = std::make_unique<TextureCache>(renderer_.get());
    labels_ = std::make_unique<LabelCache>(renderer_.get());
    executor_ = std::make_unique<DrawListRenderer>(renderer_.get(), *textures_, *labels_);
    windowed_ = {x, y, width, height, false};
    NoteWindowMoved();
    RefreshScreenSize();
    Log::Info("window: ", pixelW_, " x ", pixelH_, " px, renderer ", info.name,
              accelerated_ ? " (accelerated)" : " (software)",
              gaveWay ? ", in place of GL on the CPU" : "", presenter_->Describe());
}

SdlBackend::~SdlBackend() {
    if (options_.audio) Audio::SetBackend(nullptr);
    executor_.reset();
    presenter_.reset();
    labels_.reset();
    textures_.reset();
    renderer_.reset();
    window_.reset();
    // The font library stays started: it is the process's, loaded once (FontLibrary).
    SDL_Quit();
}

void SdlBackend::SetWindowIcon(const Image& icon) {
    if (icon.Empty()) return;
    // SDL copies the picture, so the surface may borrow the image's pixels.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(icon.pixels.data()),
                                                          icon.width, icon.height, 32,
                                                          icon.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning("window icon not set: ", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_.get(), surface.get());
}

void SdlBackend::HideWindow() {
    SDL_HideWindow(window_.get());
    // Hiding is a request to the display server; flush it now rather than at the next event.
    SDL_PumpEvents();
}

void SdlBackend::RefreshScreenSize() {
    SDL_GetRendererOutputSize(renderer_.get(), &pixelW_, &pixelH_);
    Screen::SetSize(pixelW_, pixelH_);
    shownValid_ = false;
    if (presenter_) presenter_->Resized();
}

float SdlBackend::PixelRatio() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return w > 0 ? float(pixelW_) / float(w) : 1.f;
}

void SdlBackend::Render() {
    // Hidden panels are put together only while the frame is young: 6 ms from here, taking
    // in pictures included, so a frame under the cover stays light.
    executor_->SetComposeDeadline(SDL_GetPerformanceCounter() +
                                  SDL_GetPerformanceFrequency() * 6 / 1000);
    const Screen::Area a = Screen::GameArea();
    SceneDraw::Build(list_, pixelW_, pixelH_,
                     RectF{float(a.x), float(a.y), float(a.width), float(a.height)},
                     Camera::Main());
    if (++framesBuilt_ % 60 == 0) textures_->Purge();
    // A picture repainted at its new size changes the pixels of an unchanged list.
    const bool arrived = textures_->BeginFrame();
    if (arrived) shownValid_ = false;
    const bool labelsArrived = labels_->BeginFrame();
    artSettled_ =
        (arrived || labelsArrived) && !textures_->Repaints().Painting() && !labels_->Rendering();
    list_.Sign(signature_);
    // A screenshot reads the back buffer, which is only sure to hold the frame once drawn.
    if (shownValid_ && pendingShots_.empty() && signature_ == shown_) {
        textures_->StillFrame();
        skipped_ = true;
        return;
    }
    // Only what changed is drawn again, clipped to the damage, where the presenter keeps the
    // frame before (a canvas, the back buffer, the window's pixels; headless, nowhere: every
    // frame is drawn whole). On an accelerated renderer a clip rectangle does not change
    // where it samples a picture. The software renderer's stretched copies sample other
    // source pixels once clipped, and drop a part that maps to less than one source pixel
    // altogether (a panel's stretched middle over a moving pointer left a hole): when one
    // reaches into the damage, the executor draws the whole frame instead.
    const bool kept = presenter_->BeginFrame(pixelW_, pixelH_);
    std::optional<RectF> damage;
    if (shownValid_ && kept && pendingShots_.empty())
        damage = FrameSignature::Damage(shown_, signature_, [this](std::size_t i) {
            // Where the label was on screen, and where its new text goes.
            std::optional<RectF> reach;
            if (i < shownLabels_.size() && shownLabels_[i]) {
                const RectF now = executor_->LabelPlace(list_.commands[i]);
                reach =
                    now.w > 0 && now.h > 0 ? RectF::Union(*shownLabels_[i], now) : *shownLabels_[i];
            }
            return reach;
        });
    if (!executor_->Execute(list_, damage ? &*damage : nullptr)) damage.reset();
    presenter_->EndFrame();
    lastDamage_ = damage ? *damage : RectF{0, 0, float(pixelW_), float(pixelH_)};
    wholeFrame_ = !damage;
    shownLabels_ = executor_->LabelPlaces();
    labels_->EndFrame();
    std::swap(shown_, signature_);
    shownValid_ = true;
    skipped_ = false;
    drawn_ = true;
}

void SdlBackend::Present() {
    if (skipped_) return;
    ++framesDrawn_;
    switch (presenter_->Present(lastDamage_, wholeFrame_, pixelW_, pixelH_)) {
        case Shown::Kept:
            break;
        case Shown::Lost:
            shownValid_ = false;
            break;
        case Shown::GiveWay:
            presenter_ = std::make_unique<CanvasPresenter>(renderer_.get());
            shownValid_ = false;
            break;
    }
    // The start-up benchmark times process start to this moment, apart from shut-down.
    if (!presented_ && EnvSet("TUBESORT_REPORT_FIRST_FRAME")) {
        std::fputs("first frame presented\n", stdout);
        std::fflush(stdout);
    }
    presented_ = true;
}

Image SdlBackend::ReadPixels() {
    // After a present the back buffer may hold anything: draw the frame on screen again.
    if (skipped_) executor_->Execute(list_);
    Image img(pixelW_, pixelH_);
    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(),
                         pixelW_ * 4);
    return img;
}

std::optional<Image> SdlBackend::RenderCamera(const Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    TexturePtr target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) {
        Log::Warning("render to image: no render target: ", SDL_GetError());
        return std::nullopt;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), target.get());
    DrawList list;
    SceneDraw::Build(list, width, height, &camera, false);
    executor_->Execute(list);
    Image img(width, height);
    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(),
                         width * 4);
    SDL_SetRenderTarget(renderer_.get(), previous);
    // Blending onto a clear target leaves each colour multiplied by its coverage; the picture
    // holds straight alpha, so see-through parts (glass) keep their colour instead of going grey.
    for (Rgba8& p : img.pixels)
        if (p.a > 0 && p.a < 255) {
            auto straight = [a = p.a](std::uint8_t c) {
                return std::uint8_t(std::min(255, (c * 255 + a / 2) / a));
            };
            p = {straight(p.r), straight(p.g), straight(p.b), p.a};
        }
    return img;
}

void SdlBackend::FlushScreenshots() {
    if (pendingShots_.empty() || !drawn_) return;
    // A picture is taken of the finished art, not of the old one scaled while it is repainted.
    if (textures_->Repaints().Painting()) {
        textures_->FinishPainting();
        executor_->Execute(list_);
    }
    Image frame = ReadPixels();
    for (auto& shot : pendingShots_)
        if (PngFile::Save(frame, shot.file, shot.how))
            Log::Info("screenshot: ", shot.file.string());
    pendingShots_.clear();
}

}  // namespace eng::sdl
