/*
 * Builds the store addresses from the header's settings and opens the app's page for a rating.
 */
#include "game/ui/StoreLinks.h"

#include "engine/platform/PlatformServices.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

namespace StoreLinks {

std::string AppPage(const std::string& packageId) {
    return kStoreHost + "/store/apps/details?id=" + packageId;
}

std::string DeveloperPage() {
    return kStoreHost + "/store/apps/dev?id=" + kDeveloperId;
}

void OpenAppPageToRate() {
    eng::Platform::Services().OpenURL(AppPage(eng::Platform::Services().PackageIdentifier()));
    // Records that the request was accepted, not that a rating was given.
    PrefManager::Set(keys::RateUsClicked, true);
}

}  // namespace StoreLinks
