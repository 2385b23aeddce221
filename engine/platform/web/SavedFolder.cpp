#include "engine/platform/web/SavedFolder.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace eng::web {
namespace {

SettingsStore* g_store = nullptr;

// Copies the folder out to IndexedDB on the main thread; a copy asked for while one runs
// follows it. The outcome comes back through tubesort_saves_copied.
void CopyOut() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.tubesortSavedFolder) Module.tubesortSavedFolder.copyOut();
    });
}

}  // namespace

std::string SavedFolder::RefusedAtStart() {
    char* why = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        var why = Module.tubesortSavedFolder ? Module.tubesortSavedFolder.refused : "";
        return why ? stringToNewUTF8(why) : 0;
    }));
    std::string text = why ? why : "";
    free(why);
    return text;
}

void SavedFolder::Follow(SettingsStore& store) {
    g_store = &store;
    store.Committed().Subscribe(CopyOut);
    const std::string refused = RefusedAtStart();
    if (!refused.empty()) {
        Log::Error("the browser keeps no saved data (", refused,
                   "); this run plays on and saves nothing");
        store.SetPlatformProblem(SaveProblem::Unusable);
    }
}

void SavedFolder::FlushNow() {
    if (g_store) g_store->Flush();
    CopyOut();
}

}  // namespace eng::web

// Called by SavedFolder.js: the page is being hidden or left.
extern "C" EMSCRIPTEN_KEEPALIVE void tubesort_flush_saves() {
    eng::web::SavedFolder::FlushNow();
}

// Called by SavedFolder.js when a copy ended: 0 copied, 1 refused, 2 out of room.
extern "C" EMSCRIPTEN_KEEPALIVE void tubesort_saves_copied(int outcome) {
    using eng::SaveProblem;
    if (!eng::web::g_store) return;
    static int last = 0;
    if (outcome != last)
        eng::Log::Error("saving to the browser: ", outcome == 0   ? "works again"
                                                   : outcome == 2 ? "its storage is full"
                                                                  : "its storage refused the data");
    last = outcome;
    eng::web::g_store->SetPlatformProblem(outcome == 0   ? SaveProblem::None
                                          : outcome == 2 ? SaveProblem::DiskFull
                                                         : SaveProblem::Unusable);
}
