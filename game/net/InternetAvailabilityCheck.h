#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

/// Blocks play while the device reports no network: it looks at the network status at once
/// and then every kLookSeconds of real time, and at the first look that finds none it shows
/// the overlay and freezes game time (time scale 0). Only the overlay's check button searches
/// again: the search panel shows for kSearchSeconds of real time, then either the overlay goes
/// and time runs again (time scale 1), or the no-connection panel comes back.
///
/// It acts only in the scenes that carry it and ends with its scene.
class InternetAvailabilityCheck : public eng::Component {
public:
    static constexpr double kLookSeconds = 5;
    static constexpr double kSearchSeconds = 2;

    // Set where the component is placed. At the start of a scene the overlay is hidden, the
    // no-connection panel is shown inside it and the search panel is hidden.
    /// The overlay shown while play is blocked.
    eng::GameObject* Canvas() const { return canvas_.Get(); }
    void SetCanvas(eng::GameObject* canvas) { canvas_ = canvas; }
    /// The panel inside the overlay that tells the player there is no network.
    eng::GameObject* NoInternetConnectionPanel() const { return noConnection_.Get(); }
    void SetNoInternetConnectionPanel(eng::GameObject* panel) { noConnection_ = panel; }
    /// The panel inside the overlay shown while a search runs.
    eng::GameObject* SearchInternetConnectionPanel() const { return search_.Get(); }
    void SetSearchInternetConnectionPanel(eng::GameObject* panel) { search_ = panel; }

    /// The check button's handler: starts one search.
    void OnClickCheckButton();

protected:
    void Start() override;
    /// A guard that goes while blocking (its scene unloaded) gives game time back, so that
    /// no scene after it starts frozen; the next scene's guard looks again for itself.
    void OnDestroy() override;

private:
    eng::Routine CheckInternetReachabilityRoutine();
    eng::Routine SearchingInternetReachabilityRoutine();
    void StartWatching();
    void Block();

    eng::Handle<eng::GameObject> canvas_, noConnection_, search_;
    eng::RoutineId watch_ = 0;
    bool blocking_ = false;
};
