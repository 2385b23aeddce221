#include "game/flow/LoadingPanel.h"

#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"

void LoadingPanel::HideWhenReady() {
    StartCoroutine(WaitThenHide());
}

eng::Routine LoadingPanel::WaitThenHide() {
    // The new scene replaces the old one at the end of this frame; the next frame draws it
    // for the first time, under the cover, which is when the renderer learns what it shows.
    co_await eng::NextFrame{};
    co_await eng::EndOfFrame{};
    const double until = eng::Time::RealtimeSinceStartup() + kArtWaitLimit;
    while (eng::Platform::Services().ArtPending() && eng::Time::RealtimeSinceStartup() < until) {
        co_await eng::NextFrame{};
        co_await eng::EndOfFrame{};
    }
    if (Showing() && !Closing()) Hide(true);
}
