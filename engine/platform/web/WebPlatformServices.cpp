#include "engine/platform/web/WebPlatformServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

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

bool WebPlatformServices::Share(const std::string& text) {
    // Both are promises the page does not wait for; a refusal (the player closing the sheet)
    // is the player's answer, not a fault.
    return MAIN_THREAD_EM_ASM_INT(
               {
                   const text = UTF8ToString($0);
                   if (navigator.share) {
                       navigator.share({text : text}).catch(function(){});
                       return 1;
                   }
                   if (navigator.clipboard && navigator.clipboard.writeText) {
                       navigator.clipboard.writeText(text).catch(function(){});
                       return 1;
                   }
                   return 0;
               },
               text.c_str()) != 0;
}

namespace {
// A string the page makes, copied out of the module's heap.
std::string FromPage(char* made) {
    std::string out = made ? made : "";
    std::free(made);
    return out;
}
}  // namespace

std::string WebPlatformServices::BoardLinkBase() const {
    return FromPage(reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        const base = location.origin + location.pathname;
        const size = lengthBytesUTF8(base) + 1;
        const out = _malloc(size);
        stringToUTF8(base, out, size);
        return out;
    })));
}

std::string BoardCodeOfAddress() {
    const std::string hash = FromPage(reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        const hash = location.hash || "";
        const size = lengthBytesUTF8(hash) + 1;
        const out = _malloc(size);
        stringToUTF8(hash, out, size);
        return out;
    })));
    // Only "#b=" and the code: what else an address holds is none of the game's business.
    constexpr std::string_view kPrefix = "#b=";
    if (hash.compare(0, kPrefix.size(), kPrefix) != 0) return {};
    return hash.substr(kPrefix.size(), 200);
}

}  // namespace eng::web
