#pragma once
#include <curl/curl.h>

#include <optional>
#include <string>

namespace eng::net {

/// The transfer library's functions. The program does not link the library: with the thirty
/// libraries it pulls in it would cost a start a third of its time, for requests that come
/// later if at all. It is found by name and loaded on a thread of its own, in the game only
/// when the first request needs it: most runs make none and never map it.
/// Kept for bench/platform_sdl/NamedLibraryBench.cpp (BM_ProcessStart/1 against /0): a new
/// process that maps it costs 11.3 ms against the floor's 2.45 ms (least of 10 rounds, release
/// build, on a machine under heavy load).
struct TransferLibrary {
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;

    /// Starts loading the library on a thread of its own, once; returns at once. A program
    /// that calls it must not return from main (which runs the exit handlers that the
    /// library's set-up registers) while the load may still run: the game ends with _Exit.
    /// Nor may it change the environment meanwhile, which the library's set-up reads.
    static void StartLoading();
    /// Whether a load has ended, ready or failed: Get() would not wait. Never waits itself.
    static bool Settled();
    /// In the game the first request starts the load on its own thread and waits for it
    /// frame by frame (see WebRequest); elsewhere (tests, tools) it loads on the caller's.
    static void SetLoadOnFirstRequest(bool inBackground);
    static bool LoadsOnFirstRequest();
    /// The library, set up and ready, once loaded (waits for a load under way, or loads it
    /// here if none was started); null when it cannot be loaded, with the reason in `why`.
    static const TransferLibrary* Get(std::string* why = nullptr);
    /// Loads and sets up the library in `file` (the game's is TUBESORT_CURL_LIBRARY);
    /// nothing, with the reason in `why`, when it is missing, not the library or too old.
    static std::optional<TransferLibrary> LoadFrom(const std::string& file,
                                                   std::string* why = nullptr);
};

}  // namespace eng::net
