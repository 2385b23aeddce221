#pragma once
#include <string>

namespace eng {
class SettingsStore;
}

namespace eng::web {

/// The player's folder in the browser: an in-memory folder backed by IndexedDB. The page
/// fills it from IndexedDB before the program starts (SavedFolder.js); from then on every
/// write the settings store commits, and every checkpoint, is copied out at once (one copy at
/// a time, the next as soon as it ends), and the page's hide and unload events copy out what
/// is pending. Where the browser refuses its storage (a private window) or its quota is full,
/// the game plays on and the store reports the problem, which the game shows as it does on
/// the desktop.
class SavedFolder {
public:
    /// Where the page mounts it.
    static constexpr const char* kPath = "/save/tubesort";
    /// Why the browser refused the folder at start (empty: it was filled).
    static std::string RefusedAtStart();
    /// Copies out after every commit of `store` from now on, and reports to it what the
    /// browser refuses. The store must outlive the program's run (it does: the app owns it).
    static void Follow(SettingsStore& store);
    /// Writes through what the store keeps in memory and copies the folder out now.
    static void FlushNow();
};

}  // namespace eng::web
