/*
 * Freezes the game behind an overlay while the network is unreachable. Either the watch coroutine
 * is looking for a loss, or the overlay is up and the player's button starts a search. Block leads
 * from the first state to the second, and a successful search leads back. blocking_ records that
 * the time scale was set to zero here.
 */
#include "game/net/InternetAvailabilityCheck.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetworkStatus.h"

namespace {

void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void InternetAvailabilityCheck::Start() {
    if (eng::NetworkStatus::IsReachable())
        StartWatching();
    else
        Block();
}

void InternetAvailabilityCheck::OnClickCheckButton() {
    StartCoroutine(SearchingInternetReachabilityRoutine());
}

void InternetAvailabilityCheck::StartWatching() {
    // One watch at a time, even if two searches end while the network is back.
    if (watch_ && gameObject()->GetWorld().Routines().IsRunning(watch_)) return;
    watch_ = StartCoroutine(CheckInternetReachabilityRoutine());
}

void InternetAvailabilityCheck::OnDestroy() {
    // The time scale is global and outlasts this object, so it is restored if the object goes
    // while blocking.
    if (blocking_) eng::Time::SetTimeScale(1);
}

void InternetAvailabilityCheck::Block() {
    Show(Canvas(), true);
    eng::Time::SetTimeScale(0);
    blocking_ = true;
}

eng::Routine InternetAvailabilityCheck::CheckInternetReachabilityRoutine() {
    for (;;) {
        if (!eng::NetworkStatus::IsReachable()) {
            Block();
            // The watch ends here; a successful search starts a new one.
            co_return;
        }
        // Real seconds, so the wait does not depend on the time scale.
        co_await eng::WaitRealSeconds{kLookSeconds};
    }
}

eng::Routine InternetAvailabilityCheck::SearchingInternetReachabilityRoutine() {
    Show(SearchInternetConnectionPanel(), true);
    Show(NoInternetConnectionPanel(), false);
    // Must be real time: Block has stopped scaled time, and a scaled wait would never end.
    co_await eng::WaitRealSeconds{kSearchSeconds};
    if (eng::NetworkStatus::IsReachable()) {
        Show(Canvas(), false);
        Show(SearchInternetConnectionPanel(), false);
        // Ready for the next time the overlay comes up.
        Show(NoInternetConnectionPanel(), true);
        eng::Time::SetTimeScale(1);
        blocking_ = false;
        StartWatching();
    } else {
        Show(NoInternetConnectionPanel(), true);
        Show(SearchInternetConnectionPanel(), false);
    }
}
