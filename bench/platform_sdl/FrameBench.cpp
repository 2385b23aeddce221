// One drawn frame of a full board at the reference size: 30 balls, 14 holders and 10 labels,
// software renderer, present included.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/frame/App.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Tube.h"

namespace {

// Owns the backend and the app for one benchmark. The pointers in labels are borrowed from
// components added to game objects, so nothing here deletes them.
struct Scene {
    std::unique_ptr<eng::sdl::SdlBackend> backend;
    std::unique_ptr<eng::App> app;
    std::vector<eng::ui::Text*> labels;

    // Builds in a fixed order: backend, app, screen size, then the game objects. The software flag
    // also selects the headless backend, so the accelerated case opens a real window.
    explicit Scene(bool software) {
        backend = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = software, .width = 1080, .height = 1920, .vsync = false, .audio = false});
        eng::AppOptions quiet;
        quiet.logToConsole = false;
        app = std::make_unique<eng::App>(quiet);
        backend->RefreshScreenSize();
        auto* cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
        cam->SetOrthographicSize(9.6f);
        auto* bg = eng::GameObject::Create("bg")->AddComponent<eng::SpriteRenderer>();
        bg->SetSprite(eng::Sprite::Create(art::Background(0, 1080, 1920)));
        bg->SetSortingOrder(-10);
        auto ts = art::TubeSizeForBall(112);
        // One tube sprite is shared by all 14 holders, so its art is painted once.
        auto tube = eng::Sprite::Create(art::Tube(0, ts.width, ts.height));
        std::vector<eng::SpritePtr> balls;
        for (int g = 0; g < 14; ++g) balls.push_back(eng::Sprite::Create(art::Ball(g, 112)));
        for (int i = 0; i < 14; ++i) {
            // Two rows of seven: x runs from -4.5 to 4.5 in steps of 1.5, with holders 0 to 6 at y
            // 3 and 7 to 13 at y -4.
            float x = -4.5f + float(i % 7) * 1.5f, y = i < 7 ? 3.f : -4.f;
            auto* t = eng::GameObject::Create("tube")->AddComponent<eng::SpriteRenderer>();
            t->SetSprite(tube);
            t->transform().SetPosition({x, y, 0});
        }
        for (int i = 0; i < 30; ++i) {
            auto* b = eng::GameObject::Create("ball")->AddComponent<eng::SpriteRenderer>();
            // 30 balls share 14 sprites: ball 14 takes sprite 0 again, and ball 29 takes sprite 1.
            b->SetSprite(balls[std::size_t(i % 14)]);
            b->SetSortingOrder(1);
            // Balls use the holders' columns, two heights to a row: 0 to 6 at y 2, 7 to 13 at 3.1,
            // 14 to 20 at -5 and 21 to 27 at -3.9. The division is on integers, so for ball 28 28
            // / 7 % 2 is 0 and it is back at -5.
            b->transform().SetPosition(
                {-4.5f + float(i % 7) * 1.5f, (i < 14 ? 2.f : -5.f) + float(i / 7 % 2) * 1.1f, 0});
        }
        auto* canvas = eng::GameObject::Create("canvas");
        canvas->AddComponent<eng::ui::Canvas>();
        for (int i = 0; i < 10; ++i) {
            auto* go = eng::ui::CreateUiObject("label", canvas);
            // The step of 170 is larger than the height of 150, so neighbouring labels stay 20
            // apart; the last one sits at -1630.
            go->GetComponent<eng::ui::RectTransform>()->Place(
                {0.5f, 1}, {0, -100.f - 170.f * float(i)}, {900, 150});
            auto* t = go->AddComponent<eng::ui::Text>();
            t->SetText("Label number " + std::to_string(i));
            t->SetFontSize(48);
            t->SetBold(true);
            t->SetOutline(eng::Color::Black(), 3);
            labels.push_back(t);
        }
    }
    // Takes down the app while the backend still exists, the reverse of how they were built.
    ~Scene() {
        app.reset();
        backend.reset();
    }
};

void Frame(benchmark::State& state, bool software) {
    // Held by pointer so that construction can fail inside the try block while the scene lives on
    // through the timed loop.
    std::unique_ptr<Scene> scene;
    try {
        scene = std::make_unique<Scene>(software);
    } catch (const eng::EngineError& e) {
        state.SkipWithError(e.what());  // no display: no accelerated renderer to measure
        return;
    }
    if (!software && !scene->backend->Accelerated()) {
        // A GL driver that draws on the CPU gives way to the software renderer, measured above.
        state.SkipWithError("no GPU renderer on this machine (the window draws in software)");
        return;
    }
    for (auto _ : state) {
        scene->backend->Invalidate();  // a still frame would not be drawn at all
        // The step is a constant 1/60 s, so the game time that passes per frame does not depend on
        // how fast the machine draws.
        scene->app->Frame(1.0 / 60, [&] { scene->backend->Render(); });
        scene->backend->Present();
    }
    state.SetLabel(scene->backend->RendererName());
}

void BM_FrameSoftware1080x1920(benchmark::State& state) {
    Frame(state, true);
}
void BM_FrameAccelerated1080x1920(benchmark::State& state) {
    Frame(state, false);
}

// The same with every label's text changing each frame: the cost of re-rendering labels.
void BM_FrameSoftwareLabelsChanging(benchmark::State& state) {
    Scene scene(true);
    int n = 0;
    for (auto _ : state) {
        // The counter runs on across labels and frames: the first frame shows 0 to 9, the next 10
        // to 19, so no label gets the text it already has. Frame's Invalidate call has no
        // counterpart here because the picture is never still.
        for (auto* t : scene.labels) t->SetText("Coins " + std::to_string(n++));
        scene.app->Frame(1.0 / 60, [&] { scene.backend->Render(); });
        scene.backend->Present();
    }
}

}  // namespace

// Benchmarks run in the order they are registered, so the software figures come before the
// accelerated case that may be skipped.
BENCHMARK(BM_FrameSoftware1080x1920)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSoftwareLabelsChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAccelerated1080x1920)->Unit(benchmark::kMillisecond);
