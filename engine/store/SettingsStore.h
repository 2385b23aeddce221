#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/StoredValue.h"

namespace eng {

/// Why what the player does is not reaching the file right now.
enum class SaveProblem {
    None,
    DiskFull,  ///< the disk (or the player's quota) has no room
    Locked,    ///< another program holds the file locked
    ReadOnly,  ///< the file or its folder may only be read
    Unusable,  ///< the file cannot be used at all (a folder in its place, an I/O error...)
};
/// A few words for the player ("the disk is full").
const char* Describe(SaveProblem p);

/// The persistent store of named values: 32-bit integers, single-precision floats and texts.
/// Backed by SQLite; every write is its own committed transaction, so a crash or a kill
/// loses nothing that was written. A read of an absent key returns the default and writes
/// nothing.
///
/// A write the file refuses (full disk, another program's lock) is never dropped: it is kept
/// in order in memory, every read sees it, and it is written through at the next quiet moment
/// that succeeds (Retry once a frame, Flush at scene loads and on close). Problem() and
/// ProblemChanged() tell the game, which tells the player.
class SettingsStore {
public:
    /// Opens (or creates) the store at `file`. A file SQLite finds damaged is renamed aside
    /// (time, process id, counter), a warning is logged and a fresh store is started. A file
    /// that can be read but not written (read-only folder, full disk, a planted journal) is
    /// copied into memory and this run plays on the copy (OnCopy()). Any other failure leaves
    /// the file alone: an error is logged and this run keeps an empty in-memory store. In
    /// both cases File() is empty and Problem() says why. Never throws for a file it cannot use.
    explicit SettingsStore(const std::filesystem::path& file);
    /// An in-memory store (tests).
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The integer under `key`. A value of another kind that is plainly the same number (the
    /// real 300.0, the text "300") reads as that number, an integer wider than 32 bits as the
    /// nearest end; anything else reads as `def` and is reported once in the log.
    std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
    /// The float under `key`; another kind reads as `def` and is reported once.
    float GetFloat(const std::string& key, float def = 0) const;
    /// The text under `key`; another kind reads as `def` and is reported once.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Number of stored keys.
    std::size_t Count() const;
    /// Every stored key, in order.
    std::set<std::string> Keys() const;

    /// Read-modify-write of counters in one transaction, so that another instance writing the
    /// same keys never loses an addition: each op of `ops` (Add, AtLeast) applies to what the
    /// file holds at that moment. Returns the new value of the last op's key.
    std::int32_t Change(const StoreTransaction& ops);
    /// Like Change, for a transaction with conditions (StoreOp::onlyIf): they are checked
    /// against what the file holds, under the write lock that makes the changes, so "take
    /// 100 coins only if 100 are there" never goes below 0, however many instances spend at
    /// once. False when a required condition fails; then nothing of `ops` is made.
    bool ChangeIf(const StoreTransaction& ops);
    /// Adds `amount` to the integer under `key` (absent: `def`), saturating and kept within
    /// [lo, hi]; returns the new value.
    std::int32_t AddInt(const std::string& key, std::int64_t amount, std::int32_t def,
                        std::int32_t lo = INT32_MIN, std::int32_t hi = INT32_MAX);

    /// Folds the write-ahead log into the file and writes through what is kept in memory;
    /// call at quiet moments (scene loads) so that the automatic checkpoint never stalls a frame.
    void Checkpoint();
    /// Once a frame: writes through what is kept in memory when a retry is due (at once after
    /// another program's lock, after a pause after other failures). Costs at most one short
    /// wait for a lock. True when nothing is left to write.
    bool Retry();
    /// Writes through what is kept in memory now, waiting up to `waitMs` for a lock.
    bool Flush(int waitMs = 0);
    /// Writes kept in memory because the file refused them.
    std::size_t PendingWrites() const { return pending_.size(); }

    /// What keeps this run's changes from the file; None once everything is written.
    SaveProblem Problem() const { return problem_; }
    /// Raised whenever Problem() changes.
    Event<SaveProblem>& ProblemChanged() { return problemChanged_; }
    /// Raised after writes reached the file in a committed transaction (never for a store
    /// in memory): where the folder needs its own step to keep them, this is its moment.
    Event<>& Committed() { return committed_; }
    /// This run plays on an in-memory copy of a file it could only read.
    bool OnCopy() const { return onCopy_; }
    /// The platform could not keep what reached the file (the browser refused its storage,
    /// or its quota is full): Problem() says so, like the store's own problems, until the
    /// platform reports None again.
    void SetPlatformProblem(SaveProblem p);

    /// True the first time it is asked about `what` on this store: for warnings about stored
    /// values that a run should give once, however often the value is read.
    bool FirstNotice(const std::string& what) const { return reported_.insert(what).second; }

    /// Where the file lives (empty for an in-memory store).
    const std::filesystem::path& File() const { return file_; }
    /// Where a damaged file was moved on open, if that happened.
    const std::optional<std::filesystem::path>& RecoveredFrom() const { return movedAside_; }

    /// Makes every write to the file fail with this SQLite result code (0: none), as a full
    /// disk or a held lock would; for tests of what the game does then.
    void InjectWriteFailure(int sqliteCode) { injected_ = sqliteCode; }

    /// The store of the running app; throws EngineError when none is open.
    static SettingsStore& Current();
    static bool HasCurrent();
    static void SetCurrent(SettingsStore* store);

private:
    struct Impl;
    /// The value under `key` as the file holds it with every kept write applied.
    StoredValue Read(const std::string& key) const;
    /// The same with only the first `n` kept writes applied.
    StoredValue ReadBefore(const std::string& key, std::size_t n) const;
    /// Which ops of `t` are made after the first `n` kept writes (nothing: none is).
    std::optional<std::vector<bool>> MadeAfter(const StoreTransaction& t, std::size_t n) const;
    /// Writes `t` through, or keeps it when the file refuses it or earlier writes wait.
    void Write(StoreTransaction t);
    /// Writes everything kept, in order, in one transaction; false when the file refused.
    bool WritePending(int waitMs);
    void SetProblem(SaveProblem p);
    /// Opens the file a full disk kept shut at the start; false while it still cannot be.
    bool Reopen();
    void ReportOnce(const std::string& key, const std::string& what) const;

    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    std::deque<StoreTransaction> pending_;
    SaveProblem problem_ = SaveProblem::None;
    Event<SaveProblem> problemChanged_;
    Event<> committed_;
    SaveProblem platformProblem_ = SaveProblem::None;
    bool onCopy_ = false;
    int retryIn_ = 0;  // frames before the next write-through attempt
    int injected_ = 0;
    mutable std::set<std::string> reported_;
};

}  // namespace eng
