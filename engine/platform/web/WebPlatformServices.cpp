#include "engine/platform/web/WebPlatformServices.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace eng::web {

void WebPlatformServices::OpenURL(const std::string& url) {
    Log::Info("open url: ", url);
    // Only web addresses: a javascript: or data: address would run in the game's own page.
    std::string why;
    if (!WebRequest::IsAllowedAddress(url, &why)) {
        Log::Warning("open url refused: ", why);
        return;
    }
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); },
                       url.c_str());
}

void WebPlatformServices::Vibrate() {
    MAIN_THREAD_EM_ASM({
        if (navigator.vibrate) navigator.vibrate(120);
    });
}

}  // namespace eng::web
