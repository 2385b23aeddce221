/*
 * Passes reads and settings through to the TimeState of the current World, which World::Step
 * advances; without a current world every call throws.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace eng {

float Time::DeltaTime() {
    return float(World::Current().Timing().deltaTime);
}
float Time::UnscaledDeltaTime() {
    return float(World::Current().Timing().unscaledDeltaTime);
}
float Time::TimeScale() {
    return float(World::Current().Timing().timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so it cannot turn scaled time backwards. The running frame keeps
    // its deltaTime; the next Step uses the new scale.
    World::Current().Timing().timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
    return World::Current().Timing().time;
}
double Time::RealtimeSinceStartup() {
    return World::Current().Timing().unscaledTime;
}
long long Time::FrameCount() {
    return World::Current().Timing().frameCount;
}
int Time::TargetFrameRate() {
    return World::Current().Timing().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().Timing().targetFrameRate = fps;
}

}  // namespace eng
