#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {

/// The persistent store of named values: 32-bit integers, single-precision floats and texts.
/// Backed by SQLite; every write is its own committed transaction, so a crash or a kill
/// loses nothing that was written. A read of an absent key, or of a key holding another
/// kind, returns the default and writes nothing.
class SettingsStore {
public:
    /// Opens (or creates) the store at `file`. A file SQLite finds damaged is renamed aside
    /// (time, process id, counter), a warning is logged and a fresh store is started. Any
    /// other failure (locked past the busy wait, no permission, full disk), or a rename that
    /// fails, leaves the file alone: an error is logged and this run keeps an in-memory store
    /// (File() is then empty). Never throws for a file it cannot use.
    explicit SettingsStore(const std::filesystem::path& file);
    /// An in-memory store (tests).
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Number of stored keys.
    std::size_t Count() const;

    /// Folds the write-ahead log into the file; call at quiet moments (scene loads) so that
    /// the automatic checkpoint never stalls a frame.
    void Checkpoint();
    /// Where the file lives (empty for an in-memory store).
    const std::filesystem::path& File() const { return file_; }
    /// Where a damaged file was moved on open, if that happened.
    const std::optional<std::filesystem::path>& RecoveredFrom() const { return movedAside_; }

    /// The store of the running app; throws EngineError when none is open.
    static SettingsStore& Current();
    static bool HasCurrent();
    static void SetCurrent(SettingsStore* store);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
};

}  // namespace eng
