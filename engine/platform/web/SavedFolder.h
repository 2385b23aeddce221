#pragma once
#include <string>

namespace eng {
class SettingsStore;
}

namespace eng::web {

/// The player's folder in the browser: an in-memory folder backed by IndexedDB. The page
/// fills it from IndexedDB before the program starts (SavedFolder.js); from then on the task
/// in which the settings store commits a write ends with a copy of the whole folder to
/// IndexedDB, handed to the browser at once, and the page's hide and unload events write
/// through what the store keeps and copy out again. Where the browser refuses its storage (a
/// private window) or its quota is full, at the start or at any copy, the game plays on and
/// the store reports the problem, which the game shows as it does on the desktop; the next
/// copy that goes through clears it.
class SavedFolder {
public:
    /// Where the page mounts it.
    static constexpr const char* kPath = "/save/tubesort";
    /// Why the browser refused the folder at start (`why` empty: it was filled), and whether
    /// that was for want of room.
    struct Refusal {
        std::string why;
        bool full = false;
    };
    static Refusal RefusedAtStart();
    /// Copies out after every commit of `store` from now on, and reports to it what the
    /// browser refuses. The store must outlive the program's run (it does: the app owns it).
    static void Follow(SettingsStore& store);
    /// Writes through what the store keeps in memory and copies the folder out now.
    static void FlushNow();
};

}  // namespace eng::web
