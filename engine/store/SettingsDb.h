// The SQLite side of the settings store: one connection, its prepared statements, and the
// failures it reports. Private to engine/store.
#pragma once
#include <sqlite3.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoredValue.h"

namespace eng {

/// A failed step of the store, with the SQLite result code behind it.
class StoreError : public EngineError {
public:
    StoreError(int code, const std::string& message, int systemErrno = 0)
        : EngineError(message), code_(code), errno_(systemErrno) {}
    int Code() const { return code_; }
    /// The operating system's error behind it (ENOSPC for a full disk), 0 when none.
    int SystemErrno() const { return errno_; }
    /// Only these say the bytes themselves are bad. A lock, a permission or a full disk says
    /// nothing about the file, and a file that may be healthy must never be moved.
    bool Damaged() const {
        int primary = code_ & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    }
    bool Busy() const {
        int primary = code_ & 0xff;
        return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    }

private:
    int code_;
    int errno_;
};

/// What a failed SQLite call means for the player. `systemErrno` tells a full disk that
/// SQLite calls an I/O error (a file-size limit, a quota) from other I/O errors.
SaveProblem ProblemOf(int sqliteCode, int systemErrno);

class SettingsDb {
public:
    SettingsDb() = default;
    ~SettingsDb() { Close(); }
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    /// Opens and checks the file (":memory:" for none), trying again while another program
    /// holds it locked; throws StoreError when it is not a sound, writable settings store.
    void Open(const std::string& path);
    /// An in-memory database holding a copy of what `path` holds, the file opened only for
    /// reading (and as immutable when even that needs a write, as in a read-only folder
    /// after a crash); throws StoreError when it cannot be read.
    void OpenCopyOf(const std::string& path);
    void Close();

    /// The value under `key` as stored (absent on a failed read, which is logged).
    StoredValue Read(const std::string& key) const;
    /// Every key stored.
    std::deque<std::string> Keys() const;
    /// Applies `pending` in order, in one transaction, waiting up to `waitMs` for a lock;
    /// SQLITE_OK or the code of the failure (nothing of it is applied then). A transaction
    /// whose required condition fails is left out (`Refused`).
    int Write(const std::deque<StoreTransaction>& pending, int waitMs);
    /// Whether transaction `i` of the last successful Write was left out by its conditions.
    bool Refused(std::size_t i) const { return i < refused_.size() && refused_[i]; }
    /// The message and system error of the last failed Write, as SQLite gave them.
    const std::string& LastError() const { return lastError_; }
    int LastErrno() const { return lastErrno_; }

    void Checkpoint();

private:
    void Exec(const char* sql) const;
    /// The first column of the first row of `sql` (with `param` bound as ?1), empty when
    /// there is no row; throws StoreError when it fails.
    std::string FirstRow(const char* sql, const char* param = nullptr) const;
    void Prepare(sqlite3_stmt** s, const char* sql);
    void OpenRaw(const std::string& path, int flags);
    void Setup(bool file);
    void Apply(const StoreOp& op);
    void Put(const std::string& key, const StoredValue& v);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string lastError_;
    int lastErrno_ = 0;
    std::vector<bool> refused_;
};

}  // namespace eng
