#pragma once
#include <string>

/// Where the store links lead. The host and the developer id are settings of the app; the
/// values here are neutral placeholders until the game has a store listing.
namespace StoreLinks {

/// Base address of the store's web pages.
inline const std::string kStoreHost = "https://store.example.com";
/// The maker's id on the store.
inline const std::string kDeveloperId = "TubeSortStudio";

/// The app's own page: the store host, "/store/apps/details?id=" and the package identifier.
std::string AppPage(const std::string& packageId);
/// The maker's page of other games.
std::string DeveloperPage();

/// Whether this build has a store page (a setting of the app, read from GameSettings); a
/// damaged settings record counts as none, with an error line.
bool HasStorePage();

/// Sends the player to the app's own page (this app's package identifier, as the platform
/// reports it) and remembers for good that the rate-us request was accepted.
void OpenAppPageToRate();

}  // namespace StoreLinks
