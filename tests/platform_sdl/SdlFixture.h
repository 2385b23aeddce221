#pragma once
#include <memory>

#include "engine/core/Camera.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "support/EngineFixture.h"

/// A headless app with the real SDL backend (dummy video driver, software renderer) on a
/// 1080 x 1920 window, a main camera at 100 px per unit over a black background.
class SdlTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_unique<eng::sdl::SdlBackend>(eng::sdl::BackendOptions{
            .headless = true, .width = 1080, .height = 1920, .audio = Audio()});
        cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
        cam->SetOrthographicSize(9.6f);
        cam->SetBackgroundColor(eng::Color::Black());
    }
    void TearDown() override {
        backend.reset();
        EngineTest::TearDown();
    }
    virtual bool Audio() const { return false; }

    /// One frame with the scene drawn, as the window loop runs it.
    void Frame() {
        App().Frame(1.0 / 60, [this] { backend->Render(); });
    }
    eng::Rgba8 PixelAt(int x, int y) {
        eng::Image img = backend->ReadPixels();
        return img.At(x, y);
    }

    std::unique_ptr<eng::sdl::SdlBackend> backend;
    eng::Camera* cam = nullptr;
};

/// Colour channels within `tol` of each other (blending rounds differently per renderer).
inline ::testing::AssertionResult Near(eng::Rgba8 got, eng::Rgba8 want, int tol = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}
