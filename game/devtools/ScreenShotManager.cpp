#include "game/devtools/ScreenShotManager.h"

#include <cstdio>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlatformServices.h"
#include "game/ui/ScreenToast.h"

namespace {

// The folder the screenshots go to: the one holding the data folder, so that they are found
// beside it and never mixed into the player's own files.
std::filesystem::path ScreenshotFolder() {
    std::filesystem::path data = eng::Platform::Services().PersistentDataPath().lexically_normal();
    if (!data.has_filename()) data = data.parent_path();  // a trailing separator
    return data.parent_path();
}

}  // namespace

std::string ScreenShotManager::FileName(const eng::LocalDateTime& at) {
    char name[64];
    std::snprintf(name, sizeof name, "Screenshot_%04d%02d%02d_%d%02d%02d.png", at.year, at.month,
                  at.day, at.hour, at.minute, at.second);
    return name;
}

void ScreenShotManager::Start() {
    eng::Log::Info(eng::Platform::Services().PersistentDataPath().string());
}

void ScreenShotManager::LateUpdate() {
    // A C typed into a text field is a letter, not a screenshot.
    if (eng::Input::GetKeyDown(eng::KeyCode::C) && !eng::Input::Typing())
        StartCoroutine(CaptureScreen(this));
}

std::string ScreenShotManager::NextFileName() {
    std::string name = FileName(eng::LocalTime::From(eng::WallClock::Now()));
    if (name != lastStamp_) {
        lastStamp_ = name;
        sameSecond_ = 1;
        return name;
    }
    ++sameSecond_;
    return name.insert(name.size() - 4, "_" + std::to_string(sameSecond_));
}

eng::Routine ScreenShotManager::CaptureScreen(ScreenShotManager* self) {
    co_await eng::EndOfFrame{};
    const std::filesystem::path file = ScreenshotFolder() / self->NextFileName();
    eng::Platform::Services().CaptureScreenshot(file);
    eng::Log::Info("Screen Shot Captured");
    // The picture is written when the frame is shown; the player hears of it once it is
    // there (the flash comes after the capture, so it is never in the picture).
    double waited = 0;
    std::error_code error;
    while (!std::filesystem::exists(file, error) && waited < kSaveWaitSeconds) {
        co_await eng::NextFrame{};
        waited += eng::Time::UnscaledDeltaTime();
    }
    ScreenToast* toast = ScreenToast::Instance();
    if (!toast) co_return;
    if (std::filesystem::exists(file, error))
        toast->Show(kSavedText, true);
    else
        toast->Show(kNotSavedText);
}
