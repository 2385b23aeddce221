/*
 * Loads libcurl at run time and collects its functions in a table that the program shares. Load
 * opens the library, looks up each function, checks the version and runs curl's global set-up.
 * StartLoading does this on a background thread, while Get does it on the caller's thread if
 * nothing has started it yet. Both go through the same once flag, so the shared table is loaded
 * once, and Get waits on the shared future for the result. LoadFrom stands apart and leaves that
 * shared state alone.
 */
#include "engine/net/TransferLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#ifndef TUBESORT_CURL_LIBRARY
#define TUBESORT_CURL_LIBRARY "libcurl.so.4"
#endif

namespace eng::net {
namespace {

struct Loaded {
    TransferLibrary library{};
    std::string error;  // empty when the library is ready
};

// The function type comes from the pointer being filled. Only the first missing name is reported;
// later calls still run but keep that message.
template <typename F>
void Find(void* handle, const std::string& file, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into && error.empty())
        error =
            "the transfer library " + file + " has no " + name + " (not the library, or too old)";
}

Loaded Load(const std::string& file) {
    Loaded r;
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // keeps curl's symbols out of other libraries' lookups. The handle stays open after success,
    // since the table's pointers lead into the library.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        r.error = "the transfer library could not be loaded: " + (why ? std::string(why) : file);
        return r;
    }
    TransferLibrary& l = r.library;
    std::string& e = r.error;
    // These two are needed only during loading, so they stay out of the table.
    decltype(&::curl_global_init) globalInit = nullptr;
    decltype(&::curl_version_info) versionInfo = nullptr;
    Find(h, file, "curl_global_init", globalInit, e);
    Find(h, file, "curl_version_info", versionInfo, e);
    Find(h, file, "curl_easy_init", l.easy_init, e);
    Find(h, file, "curl_easy_cleanup", l.easy_cleanup, e);
    Find(h, file, "curl_easy_setopt", l.easy_setopt, e);
    Find(h, file, "curl_easy_getinfo", l.easy_getinfo, e);
    Find(h, file, "curl_easy_strerror", l.easy_strerror, e);
    Find(h, file, "curl_free", l.free, e);
    Find(h, file, "curl_multi_init", l.multi_init, e);
    Find(h, file, "curl_multi_cleanup", l.multi_cleanup, e);
    Find(h, file, "curl_multi_add_handle", l.multi_add_handle, e);
    Find(h, file, "curl_multi_remove_handle", l.multi_remove_handle, e);
    Find(h, file, "curl_multi_perform", l.multi_perform, e);
    Find(h, file, "curl_multi_poll", l.multi_poll, e);
    Find(h, file, "curl_multi_wakeup", l.multi_wakeup, e);
    Find(h, file, "curl_multi_info_read", l.multi_info_read, e);
    Find(h, file, "curl_slist_append", l.slist_append, e);
    Find(h, file, "curl_slist_free_all", l.slist_free_all, e);
    Find(h, file, "curl_url", l.url, e);
    Find(h, file, "curl_url_cleanup", l.url_cleanup, e);
    Find(h, file, "curl_url_set", l.url_set, e);
    Find(h, file, "curl_url_get", l.url_get, e);
    // Must precede the calls below, which go through pointers that may be null after a failed
    // lookup.
    if (!e.empty()) return r;
    // Set up while the main thread goes on with its own start: safe only where the library
    // says its set-up is (every version the game asks for does; see the package's depends).
    const curl_version_info_data* v = versionInfo(CURLVERSION_NOW);
    // The version number holds one byte each for major, minor and patch: 0x075500 is 7.85.0, as
    // 0x55 is 85.
    if (!v || !(v->features & CURL_VERSION_THREADSAFE) || v->version_num < 0x075500) {
        e = std::string("the transfer library is too old (") + (v ? v->version : "?") +
            "; 7.85 or later is needed)";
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
