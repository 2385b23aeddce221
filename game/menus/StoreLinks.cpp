/*
 * Builds store page addresses by joining one shared host with an app or developer identifier.
 */
#include "game/menus/StoreLinks.h"

namespace StoreLinks {

std::string AppPage(const std::string& packageId) {
    return kStoreHost + "/store/apps/details?id=" + packageId;
}

std::string DeveloperPage() {
    return kStoreHost + "/store/apps/dev?id=" + kDeveloperId;
}

}  // namespace StoreLinks
