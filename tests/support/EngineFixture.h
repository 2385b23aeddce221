#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/frame/App.h"

/// Boots a headless app with an in-memory store, a fixed 1080 x 1920 screen and a frozen
/// wall clock; steps exact frames; taps screen and world points; records the log.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::WallClock::Set(eng::WallClock::TimePoint(std::chrono::hours(24 * 365 * 55)));
        eng::Screen::SetGameShape(0);
        eng::Screen::SetSize(1080, 1920);
        BootApp();
        sink_ = eng::Log::AddSink(
            [this](eng::LogLevel l, std::string_view s) { log_.emplace_back(l, std::string(s)); });
    }
    void TearDown() override {
        app_.reset();
        eng::Log::RemoveSink(sink_);
        eng::WallClock::Clear();
    }
    /// Ends the running app (as a player closing the game would) and starts a fresh one.
    void TearDownApp() { app_.reset(); }
    void BootApp() { app_ = std::make_unique<eng::App>(Options()); }
    /// Override to boot with a data folder, a seed...
    virtual eng::AppOptions Options() {
        eng::AppOptions o;
        o.logToConsole = false;
        return o;
    }

    eng::App& App() { return *app_; }
    eng::World& World() { return app_->GetWorld(); }

    /// Runs `n` frames of `dt` seconds each.
    void Step(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) app_->Frame(dt);
    }
    /// Runs frames until `done` holds; false when it did not within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, double dt = 1.0 / 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app_->Frame(dt);
        }
        return done();
    }
    /// A full tap at a screen pixel: down before one frame, up before the next.
    void TapScreen(eng::Vec2 p) {
        eng::Input::FeedPointerDown(p);
        Step();
        eng::Input::FeedPointerUp(p);
        Step();
    }
    /// A tap at a world point, through the main camera.
    void TapWorld(eng::Vec3 world) {
        auto* cam = eng::Camera::Main();
        ASSERT_NE(cam, nullptr) << "no camera to tap through";
        auto s = cam->WorldToScreenPoint(world);
        TapScreen({s.x, s.y});
    }
    void PressKey(eng::KeyCode k) {
        eng::Input::FeedKeyDown(k);
        Step();
    }
    /// Log lines containing `text`, at `level`.
    int LogCount(eng::LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& [l, s] : log_)
            if (l == level && s.find(text) != std::string::npos) ++n;
        return n;
    }
    const std::vector<std::pair<eng::LogLevel, std::string>>& LogLines() const { return log_; }

private:
    std::unique_ptr<eng::App> app_;
    std::vector<std::pair<eng::LogLevel, std::string>> log_;
    int sink_ = 0;
};
