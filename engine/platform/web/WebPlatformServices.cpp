#include "engine/platform/web/WebPlatformServices.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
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

void WebPlatformServices::StartTextInput(const std::string& text, RectF where) {
    const Screen::Area area = Screen::GameArea();
    // The box is made once; its listeners keep the keys from the game's own keyboard handling
    // (which would type them a second time) and note Enter and Escape. Its changes wait in
    // the page until the next call takes them: the keys ('E' Enter, 'X' Escape), a line's end,
    // then '1' and the box's text when it changed ('0' when not); nothing when neither. No
    // comma may stand outside brackets in the script: the macro would split it there.
    const std::string changes = FromPage(reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT(
        {
            var box = Module.tubesortTextBox;
            if (!box) {
                box = document.createElement('input');
                box.type = 'text';
                box.autocomplete = 'off';
                box.spellcheck = false;
                box.setAttribute('autocapitalize', 'characters');
                box.setAttribute('autocorrect', 'off');
                box.setAttribute('aria-label', 'text');
                // 16 px keeps a phone from zooming into the page when the box gets the focus.
                box.style.cssText = 'position:fixed;z-index:5;margin:0;padding:0;border:0;' +
                                    'outline:none;background:transparent;color:transparent;' +
                                    'caret-color:transparent;opacity:0.01;font-size:16px;';
                box.tubesortKeys = '';
                box.tubesortChanged = false;
                box.addEventListener(
                    'input', function() { box.tubesortChanged = true; });
                var keep = function(e) {
                    e.stopPropagation();
                    if (e.type != 'keydown') return;
                    if (e.key == 'Enter') box.tubesortKeys += 'E';
                    if (e.key == 'Escape') box.tubesortKeys += 'X';
                    if (e.key == 'Enter' || e.key == 'Escape') e.preventDefault();
                };
                box.addEventListener('keydown', keep);
                box.addEventListener('keyup', keep);
                box.addEventListener('keypress', keep);
                document.body.appendChild(box);
                Module.tubesortTextBox = box;
            }
            var canvas = Module['canvas'];
            if (canvas) {
                var r = canvas.getBoundingClientRect();
                var sx = r.width / (canvas.width || 1);
                var sy = r.height / (canvas.height || 1);
                box.style.left = (r.left + $1 * sx) + 'px';
                box.style.top = (r.top + $2 * sy) + 'px';
                box.style.width = ($3 * sx) + 'px';
                box.style.height = ($4 * sy) + 'px';
            }
            if (box.style.display == 'none' || !box.tubesortShown) {
                box.value = UTF8ToString($0);
                box.style.display = 'block';
                box.tubesortShown = true;
                box.tubesortChanged = false;
                box.tubesortKeys = '';
            }
            if (document.activeElement != box) box.focus({preventScroll : true});
            if (!box.tubesortChanged && box.tubesortKeys == '') return 0;
            var out = box.tubesortKeys + '\n' + (box.tubesortChanged ? '1' : '0') + box.value;
            box.tubesortKeys = '';
            box.tubesortChanged = false;
            return stringToNewUTF8(out);
        },
        text.c_str(), double(where.x) + area.x, double(where.y) + area.y, double(where.w),
        double(where.h))));
    if (changes.empty()) return;
    const size_t line = changes.find('\n');
    if (line == std::string::npos || line + 1 >= changes.size()) return;
    for (size_t i = 0; i < line; ++i) {
        const KeyCode key = changes[i] == 'E' ? KeyCode::Return : KeyCode::Escape;
        Input::FeedKeyDown(key);
        Input::FeedKeyUp(key);
        if (key == KeyCode::Escape) {
            Input::FeedKeyDown(KeyCode::Back);
            Input::FeedKeyUp(KeyCode::Back);
        }
    }
    if (changes[line + 1] == '1') Input::FeedTextReplaced(changes.substr(line + 2));
}

void WebPlatformServices::StopTextInput() {
    MAIN_THREAD_EM_ASM({
        var box = Module.tubesortTextBox;
        if (!box || !box.tubesortShown) return;
        box.tubesortShown = false;
        box.blur();
        box.style.display = 'none';
    });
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
