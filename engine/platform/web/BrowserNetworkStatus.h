#pragma once

namespace eng::web {

/// From now on the engine's network status is the browser's online state (offline: no
/// network; online: a local network, as the browser does not tell mobile data apart).
void UseBrowserNetworkStatus();

}  // namespace eng::web
