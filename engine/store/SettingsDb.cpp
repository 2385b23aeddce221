#include "engine/store/SettingsDb.h"

#include <cerrno>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Opening waits out another instance's lock (start-up, once); a write waits only a moment,
// so that a lock held elsewhere costs one short wait in a frame, not seconds per write.
constexpr int kOpenBusyMs = 2000;

// The one table the game keeps, as SQLite records it. A file with anything else in it (a
// trigger, a view, an index, another table, this table made otherwise) was not written by
// the game and is not read as its progress.
constexpr const char* kTableSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";

/// `path` as the path of a "file:" URI: a '?', '#' or '%' in a folder's name would otherwise
/// end the path or start an escape.
std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(unsigned char)c >> 4];
            out += hex[(unsigned char)c & 15];
        } else {
            out += c;
        }
    }
    return out;
}

/// Turns off what a planted file could make run on the game's own statements.
void Harden(sqlite3* db, bool file) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Closing leaves the write-ahead log for the next start to take up: a checkpoint waits on
    // the disk, and the way out must not (checkpoints run at quiet moments in play).
    if (file) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}
}  // namespace

SaveProblem ProblemOf(int sqliteCode, int systemErrno) {
    // The low byte of an extended result code is the primary code: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (sqliteCode & 0xff) {
        case SQLITE_FULL:
            return SaveProblem::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SaveProblem::Locked;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return SaveProblem::ReadOnly;
        default:
            break;
    }
    // Other codes, such as a general I/O error, do not tell the cause, so the system's error
    // number decides. It is not consulted when the SQLite code was already clear.
    if (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG)
        return SaveProblem::DiskFull;
    if (systemErrno == EROFS || systemErrno == EACCES) return SaveProblem::ReadOnly;
    return SaveProblem::Unusable;
}

void SettingsDb::Close() {
    // Statements go first, because sqlite3_close refuses while any are left. Finalizing null does
    // nothing, so this also serves a half-finished open and a second call.
    for (auto* s : {get_, put_, del_}) sqlite3_finalize(s);
    get_ = put_ = del_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SettingsDb::Exec(const char* sql) const {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The message is SQLite's own allocation: it is copied into the string before being freed.
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw StoreError(rc, msg + " in: " + sql, sqlite3_system_errno(db_));
    }
}

void SettingsDb::Prepare(sqlite3_stmt** s, const char* sql) {
    int rc = sqlite3_prepare_v2(db_, sql, -1, s, nullptr);
    if (rc != SQLITE_OK) throw StoreError(rc, sqlite3_errmsg(db_), sqlite3_system_errno(db_));
}

void SettingsDb::OpenRaw(const std::string& path, int flags) {
    Close();  // a connection still open would be lost here
    // NOFOLLOW: a settings file that is a link could put the player's progress anywhere.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        int sys = db_ ? sqlite3_system_errno(db_) : 0;
        Close();
        throw StoreError(code, msg, sys);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyMs);
}

std::string SettingsDb::FirstRow(const char* sql, const char* param) const {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
    if (rc == SQLITE_OK && param) sqlite3_bind_text(s, 1, param, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    std::string out;
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = text ? text : "";
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        StoreError e(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), sqlite3_system_errno(db_));
        sqlite3_finalize(s);
        throw e;
    }
    sqlite3_finalize(s);
    return out;
}

void SettingsDb::Setup(bool file) {
    Harden(db_, file);
    // Nothing is written before the file is known to be sound and the game's own: the check
    // reads, and NORMAL only changes when later writes wait for the disk.
    Exec("PRAGMA synchronous=NORMAL");
    std::string verdict = FirstRow("PRAGMA integrity_check");
    if (verdict != "ok") throw StoreError(SQLITE_CORRUPT, "integrity check: " + verdict);
    std::string foreign = FirstRow(
        "SELECT type || ' ' || quote(name) FROM sqlite_schema WHERE NOT (type = 'table' AND "
        "name = 'kv' AND tbl_name = 'kv' AND sql IS ?1)",
        kTableSql);
    if (!foreign.empty())
        throw StoreError(SQLITE_NOTADB,
                         "it is not the game's own store (it holds the " + foreign + ")");
    // SQLite opens a file it may not write for reading instead; the game must know now, not
    // at its first write.
    if (file && sqlite3_db_readonly(db_, "main") == 1)
        throw StoreError(SQLITE_READONLY, "the file may only be read");
    // A store that holds nothing yet has nothing to keep safe: setting it up waits for no
    // disk (the first start's first frame would wait with it). The first checkpoint, at a
    // quiet moment, makes it durable.
    const bool fresh = FirstRow("SELECT name FROM sqlite_schema").empty();
    if (fresh) Exec("PRAGMA synchronous=OFF");
    if (file) {
        Exec("PRAGMA journal_mode=WAL");
        // Checkpoints are ours to run at quiet moments (see Checkpoint).
        Exec("PRAGMA wal_autocheckpoint=10000");
    }
    if (fresh) {
        Exec(kTableSql);
        Exec("PRAGMA synchronous=NORMAL");
    }
    Prepare(&get_, "SELECT value FROM kv WHERE key=?1");
    Prepare(&put_,
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
            "value=excluded.value");
    Prepare(&del_, "DELETE FROM kv WHERE key=?1");
}

void SettingsDb::Open(const std::string& path) {
    bool file = path != ":memory:";
    try {
        OpenRaw(path,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (file ? SQLITE_OPEN_NOFOLLOW : 0));
        Setup(file);
    } catch (const StoreError&) {
        Close();
        throw;
    }
}

void SettingsDb::OpenCopyOf(const std::string& path) {
    SettingsDb source;
    std::string why;
    // A read-only folder after a crash holds a journal that only a writer may replay: the
    // immutable view then reads the main file alone (the last checkpoint).
    for (const char* uri : {"?mode=ro", "?immutable=1"}) {
        try {
            source.OpenRaw("file:" + UriPath(path) + uri,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
            sqlite3_busy_timeout(source.db_, 100);  // a lock here was already waited out
            sqlite3_stmt* probe = nullptr;
            int rc = sqlite3_prepare_v2(source.db_, "SELECT count(*) FROM kv", -1, &probe, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(probe);
            sqlite3_finalize(probe);
            if (rc == SQLITE_ROW) break;
            why = sqlite3_errmsg(source.db_);
            source.Close();
        } catch (const StoreError& e) {
            why = e.what();
        }
    }
    if (!source.db_) throw StoreError(SQLITE_CANTOPEN, "cannot even be read: " + why);
    OpenRaw(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* b = sqlite3_backup_init(db_, "main", source.db_, "main");
    int rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(db_);
    if (b) sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) {
        std::string msg = sqlite3_errmsg(db_);
        Close();
        throw StoreError(rc, "copying it failed: " + msg);
    }
    try {
        Setup(false);
    } catch (const StoreError&) {
        Close();
        throw;
    }
}

// A missing key and a failed read both return a default StoredValue; the failure is also logged.
StoredValue SettingsDb::Read(const std::string& key) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    StoredValue out;
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(get_, 0)) {
            case SQLITE_INTEGER:
                out.v = std::int64_t(sqlite3_column_int64(get_, 0));
                break;
            case SQLITE_FLOAT:
                out.v = sqlite3_column_double(get_, 0);
                break;
            case SQLITE_TEXT: {
                auto* p = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
                // The length comes from SQLite rather than from a terminator, so text containing
                // zero bytes stays whole.
                out.v = std::string(p, std::size_t(sqlite3_column_bytes(get_, 0)));
                break;
            }
            case SQLITE_BLOB: {
                auto* p = static_cast<const char*>(sqlite3_column_blob(get_, 0));
                // SQLite returns null for a blob of length zero, which becomes an empty Blob and
                // so stays distinct from a missing value.
                out.v = StoredValue::Blob{
                    p ? std::string(p, std::size_t(sqlite3_column_bytes(get_, 0))) : ""};
                break;
            }
            default:
                break;
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("settings store: read of '", key, "' failed: ", sqlite3_errmsg(db_));
    }
    // A statement left on its row keeps a read snapshot open, and with it every checkpoint
    // from completing.
    sqlite3_reset(get_);
    return out;
}

std::deque<std::string> SettingsDb::Keys() const {
    std::deque<std::string> keys;
    sqlite3_stmt* s = nullptr;
    // A key is what a lookup finds: all its bytes (a planted one may hold a zero byte), and
    // only with a value (a NULL reads as no value).
    if (sqlite3_prepare_v2(db_, "SELECT key FROM kv WHERE value IS NOT NULL", -1, &s, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            keys.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(s, 0)));
        }
    else
        Log::Error("settings store: listing the keys failed: ", sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return keys;
}

void SettingsDb::Put(const std::string& key, const StoredValue& v) {
    if (!v.Present()) {
        sqlite3_reset(del_);
        sqlite3_bind_text(del_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(del_);
        sqlite3_reset(del_);
        if (rc != SQLITE_DONE)
            throw StoreError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_),
                             sqlite3_system_errno(db_));
        return;
    }
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<std::int64_t>(&v.v)) sqlite3_bind_int64(put_, 2, *i);
    if (auto* d = std::get_if<double>(&v.v)) sqlite3_bind_double(put_, 2, *d);
    if (auto* t = std::get_if<std::string>(&v.v))
        sqlite3_bind_text(put_, 2, t->data(), int(t->size()), SQLITE_TRANSIENT);
    if (auto* b = std::get_if<StoredValue::Blob>(&v.v))
        sqlite3_bind_blob(put_, 2, b->bytes.data(), int(b->bytes.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE)
        throw StoreError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_),
                         sqlite3_system_errno(db_));
}

void SettingsDb::Apply(const StoreOp& op) {
    if (op.kind == StoreOp::Kind::DeleteAll) {
        Exec("DELETE FROM kv");
        return;
    }
    if (op.kind == StoreOp::Kind::Set || op.kind == StoreOp::Kind::Delete) {
        Put(op.key, op.value);
        return;
    }
    // Counters: read and write inside the caller's transaction, which holds the write lock.
    StoredValue before = Read(op.key);
    StoredValue after = op.Apply(before);
    // A counter whose value does not change costs no write.
    if (!(after == before)) Put(op.key, after);
}

int SettingsDb::Write(const std::deque<StoreTransaction>& pending, int waitMs) {
    sqlite3_busy_timeout(db_, waitMs);
    try {
        // IMMEDIATE takes the write lock before the first read, so that no other instance
        // writes between a counter's read and its write.
        Exec("BEGIN IMMEDIATE");
        std::vector<bool> refused;
        try {
            for (const auto& t : pending) {
                // Conditions read what the file holds before the transaction, under the
                // same lock as its changes: no other instance can spend in between.
                const auto made = ConditionsOf(t, [this](const std::string& k) { return Read(k); });
                refused.push_back(!made);
                if (!made) continue;
                for (std::size_t i = 0; i < t.size(); ++i)
                    if ((*made)[i]) Apply(t[i]);
            }
            Exec("COMMIT");
            refused_ = std::move(refused);
        } catch (const StoreError&) {
            // The rollback resets the connection's error: what failed is the exception's.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const StoreError& e) {
        lastError_ = e.what();
        lastErrno_ = e.SystemErrno();
        // A failure is never reported as success, whatever code it came with.
        return e.Code() != SQLITE_OK ? e.Code() : SQLITE_ERROR;
    }
    lastError_.clear();
    lastErrno_ = 0;
    return SQLITE_OK;
}

void SettingsDb::Checkpoint() {
    // Passive mode copies what it can without waiting for readers or writers; pages it cannot move
    // yet stay in the journal for a later call.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace eng
