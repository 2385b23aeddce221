#include "engine/net/TransferLibrary.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/NamedLibrary.h"

// The file, the package and its least version come from the build's one list,
// cmake/LoadedLibraries.cmake.
#if !defined(TUBESORT_CURL_LIBRARY) || !defined(TUBESORT_CURL_LEAST)
#error "the transfer library's name comes from cmake/LoadedLibraries.cmake"
#endif

namespace eng::net {
namespace {

struct Loaded {
    TransferLibrary library{};
    std::string error;  // empty when the library is ready
};

Loaded Load(const std::string& file) {
    Loaded r;
    std::string& e = r.error;
    NamedLibrary h("transfer library", file, TUBESORT_CURL_PACKAGE, e);
    TransferLibrary& l = r.library;
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_version_info) versionInfo = nullptr;
    h.Find("curl_global_init", globalInit);
    h.Find("curl_version_info", versionInfo);
    h.Find("curl_easy_init", l.easy_init);
    h.Find("curl_easy_cleanup", l.easy_cleanup);
    h.Find("curl_easy_setopt", l.easy_setopt);
    h.Find("curl_easy_getinfo", l.easy_getinfo);
    h.Find("curl_easy_strerror", l.easy_strerror);
    h.Find("curl_free", l.free);
    h.Find("curl_multi_init", l.multi_init);
    h.Find("curl_multi_cleanup", l.multi_cleanup);
    h.Find("curl_multi_add_handle", l.multi_add_handle);
    h.Find("curl_multi_remove_handle", l.multi_remove_handle);
    h.Find("curl_multi_perform", l.multi_perform);
    h.Find("curl_multi_poll", l.multi_poll);
    h.Find("curl_multi_wakeup", l.multi_wakeup);
    h.Find("curl_multi_info_read", l.multi_info_read);
    h.Find("curl_slist_append", l.slist_append);
    h.Find("curl_slist_free_all", l.slist_free_all);
    h.Find("curl_url", l.url);
    h.Find("curl_url_cleanup", l.url_cleanup);
    h.Find("curl_url_set", l.url_set);
    h.Find("curl_url_get", l.url_get);
    if (!e.empty()) return r;
    // Set up while the main thread goes on with its own start: safe only where the library
    // says its set-up is (every version the game asks for does; see the package's depends).
    const curl_version_info_data* v = versionInfo(CURLVERSION_NOW);
    if (!v || !(v->features & CURL_VERSION_THREADSAFE) || v->version_num < TUBESORT_CURL_LEAST) {
        e = std::string("the transfer library is too old (") + (v ? v->version : "?") +
            "; install the " + TUBESORT_CURL_PACKAGE + " package)";
        return r;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) e = "the transfer library would not start";
    return r;
}

// Never destroyed: a loading thread may still be running when the program ends.
struct Loader {
    // Guards the assignment of `loaded`: whoever reads the future must first have passed call_once
    // on this flag.
    std::once_flag started;
    std::shared_future<Loaded> loaded;
    std::atomic<bool> settled{false};
    std::atomic<bool> onFirstRequest{false};
};
Loader& TheLoader() {
    static auto* loader = new Loader;
    return *loader;
}

Loaded LoadOurs() {
    return Load(TUBESORT_CURL_LIBRARY);
}

void MarkSettled() {
    TheLoader().settled.store(true, std::memory_order_release);
}

}  // namespace

void TransferLibrary::StartLoading() {
    Loader& l = TheLoader();
    std::call_once(l.started, [&l] {
        // Shared between this function and the thread, so the task outlives the detached thread's
        // run and is still here for the catch branch.
        auto task = std::make_shared<std::packaged_task<Loaded()>>(LoadOurs);
        // The future is stored before the thread starts, so Get has something to wait on as soon
        // as call_once returns.
        l.loaded = task->get_future().share();
        try {
            std::thread([task] {
                (*task)();
                // Set after the task has delivered its result, so whoever sees it settled does not
                // wait in Get.
                MarkSettled();
            }).detach();
        } catch (const std::system_error&) {
            (*task)();  // no thread to spare: load it here
            MarkSettled();
        }
    });
}

// Also true after a failed load; Get then returns null and gives the reason. The acquire pairs
// with the release in MarkSettled.
bool TransferLibrary::Settled() {
    return TheLoader().settled.load(std::memory_order_acquire);
}

void TransferLibrary::SetLoadOnFirstRequest(bool inBackground) {
    // Relaxed order is enough, as the flag publishes no other data.
    TheLoader().onFirstRequest.store(inBackground, std::memory_order_relaxed);
}

bool TransferLibrary::LoadsOnFirstRequest() {
    return TheLoader().onFirstRequest.load(std::memory_order_relaxed);
}

const TransferLibrary* TransferLibrary::Get(std::string* why) {
    // Not started at the program's start (tests, tools): loaded here, on the caller's thread.
    Loader& loader = TheLoader();
    std::call_once(loader.started, [&loader] {
        std::promise<Loaded> done;
        // The future shares ownership of the result, which therefore outlives the local promise.
        loader.loaded = done.get_future().share();
        done.set_value(LoadOurs());
        MarkSettled();
    });
    // Blocks while a background load is still running. The result lives in the Loader, which is
    // never destroyed, so the returned pointer stays valid until the program ends.
    const Loaded& l = loader.loaded.get();
    if (!l.error.empty()) {
        if (why) *why = l.error;
        return nullptr;
    }
    return &l.library;
}

std::optional<TransferLibrary> TransferLibrary::LoadFrom(const std::string& file,
                                                         std::string* why) {
    // Runs a full load on every call and returns the table by value, so the caller owns its copy.
    Loaded l = Load(file);
    if (l.error.empty()) return l.library;
    if (why) *why = std::move(l.error);
    return std::nullopt;
}

}  // namespace eng::net
