#pragma once
#include <string>

#include "engine/core/LocalTime.h"
#include "engine/core/Routine.h"
#include "game/base/Singleton.h"

/// The C key saves a screenshot, on every screen: the start scene carries the one instance
/// and it is kept across scene loads. Pictures go next to the player's data folder, named
/// after the local time; a second picture in the same second gets "_2", "_3"... so that no
/// picture ever replaces another.
class ScreenShotManager : public Singleton<ScreenShotManager> {
public:
    /// "Screenshot_yyyyMMdd_Hmmss.png": the hour without a leading zero, so 9:05:07 on
    /// 2 January 2024 is "Screenshot_20240102_90507.png".
    static std::string FileName(const eng::LocalDateTime& at);

    /// What the player reads once the picture is written, or when it was not after
    /// kSaveWaitSeconds.
    static constexpr const char* kSavedText = "Screenshot saved";
    static constexpr const char* kNotSavedText = "The screenshot could not be saved";
    static constexpr double kSaveWaitSeconds = 2;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    static eng::Routine CaptureScreen(ScreenShotManager* self);
    /// FileName of now, with a counter when this second already has a picture.
    std::string NextFileName();

    std::string lastStamp_;
    int sameSecond_ = 0;
};
