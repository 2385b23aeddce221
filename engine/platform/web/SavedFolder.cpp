#include "engine/platform/web/SavedFolder.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace eng::web {
namespace {

SettingsStore* g_store = nullptr;

// Asks the page for a copy of the folder to IndexedDB: at the end of the running task, or at
// once when `now`. The outcome comes back through tubesort_saves_copied.
void CopyOut(bool now) {
    if (emscripten_is_main_runtime_thread()) {
        EM_ASM(
            {
                if (Module.tubesortSavedFolder) Module.tubesortSavedFolder.copyOut(!!$0);
            },
            now);
    } else {
        MAIN_THREAD_ASYNC_EM_ASM(
            {
                if (Module.tubesortSavedFolder) Module.tubesortSavedFolder.copyOut(!!$0);
            },
            now);
    }
}

void AfterCommit() {
    // The log goes into the file at once, so that what is copied is the file alone and as
    // small as the store: one copy of a long log after every move would grow with the play.
    if (g_store) g_store->Checkpoint();
    CopyOut(false);
}

}  // namespace

SavedFolder::Refusal SavedFolder::RefusedAtStart() {
    char* why = reinterpret_cast<char*>(MAIN_THREAD_EM_ASM_INT({
        var why = Module.tubesortSavedFolder ? Module.tubesortSavedFolder.refused : "";
        return why ? stringToNewUTF8(why) : 0;
    }));
    Refusal r;
    r.why = why ? why : "";
    free(why);
    r.full = MAIN_THREAD_EM_ASM_INT({
                 return Module.tubesortSavedFolder && Module.tubesortSavedFolder.full ? 1 : 0;
             }) != 0;
    return r;
}

void SavedFolder::Follow(SettingsStore& store) {
    g_store = &store;
    store.Committed().Subscribe(AfterCommit);
    const Refusal refused = RefusedAtStart();
    if (!refused.why.empty()) {
        Log::Error("the browser keeps no saved data (", refused.why,
                   "); this run plays on and saves nothing");
        store.SetPlatformProblem(refused.full ? SaveProblem::DiskFull : SaveProblem::Unusable);
    }
}

void SavedFolder::FlushNow() {
    if (g_store) {
        g_store->Flush();
        g_store->Checkpoint();
    }
    CopyOut(true);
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
