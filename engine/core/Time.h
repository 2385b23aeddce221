#pragma once

namespace eng {

/// Frame timing of the running app. Every value advances only when a frame is stepped,
/// so a test that steps frames with an exact delta sees exact times.
struct TimeState {
    double deltaTime = 0;          // scaled seconds of the current frame
    double unscaledDeltaTime = 0;  // real seconds of the current frame
    double timeScale = 1;
    double time = 0;          // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;  // real seconds since start
    long long frameCount = 0;
    int targetFrameRate = 60;
};

/// Static access to the running app's frame timing, as game code expects it.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    /// 0 freezes scaled time (and every scaled wait); real-time waits go on.
    static void SetTimeScale(float scale);
    static double TimeSinceStart();
    static double RealtimeSinceStartup();
    static long long FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace eng
