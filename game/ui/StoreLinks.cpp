/*
 * Builds store page addresses and opens the app's own page for rating.
 */
#include "game/ui/StoreLinks.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/GameSettings.h"

namespace StoreLinks {

std::string AppPage(const std::string& packageId) {
    return kStoreHost + "/store/apps/details?id=" + packageId;
}

std::string DeveloperPage() {
    return kStoreHost + "/store/apps/dev?id=" + kDeveloperId;
}

bool HasStorePage() {
    try {
        return GameSettings::Load().HasStorePage();
    } catch (const eng::EngineError& e) {
        // Only EngineError becomes a plain no; other exceptions reach the caller.
        eng::Log::Error(e.what());
        return false;
    }
}

void OpenAppPageToRate() {
    eng::Platform::Services().OpenURL(AppPage(eng::Platform::Services().PackageIdentifier()));
    // Set after the call that opens the page, so an exception there leaves the flag as it was.
    PrefManager::Set(keys::RateUsClicked, true);
}

}  // namespace StoreLinks
