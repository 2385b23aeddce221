#include "engine/platform/web/BrowserNetworkStatus.h"

#include <emscripten.h>

#include "engine/net/NetworkStatus.h"

// Workers have a navigator of their own that tells the same.
EM_JS(int, tubesort_browser_online, (), { return navigator.onLine ? 1 : 0; });

namespace eng::web {

void UseBrowserNetworkStatus() {
    NetworkStatus::SetPlatformReading([] {
        return tubesort_browser_online() ? NetworkReachability::LocalNetwork
                                         : NetworkReachability::None;
    });
}

}  // namespace eng::web
