#include "engine/store/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "engine/core/Errors.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
SettingsStore* g_current = nullptr;

enum class Kind { Int, Float, Text };

// Waiting out another instance's lock: each attempt waits up to the busy timeout.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kOpenAttempts = 2;

/// A failed step of opening the store, with the SQLite result code behind it.
class StoreError : public EngineError {
public:
    StoreError(int code, const std::string& message) : EngineError(message), code_(code) {}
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
};

std::filesystem::path WithSuffix(std::filesystem::path p, const char* suffix) {
    p += suffix;
    return p;
}

/// Moves a damaged file and its journals to a name no earlier copy has (the time, this
/// process and a counter), so that no damaged copy is ever overwritten. Empty when a rename
/// failed; `ec` then says why.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::error_code& ec) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".damaged-" +
                             LocalTime::Format(std::chrono::system_clock::now(), "%Y%m%d-%H%M%S") +
                             "-" + std::to_string(::getpid());
    fs::path aside = base;
    std::error_code probe;  // a failed look reads as "not there"; the rename then decides
    for (int n = 2; fs::exists(aside, probe) || fs::exists(WithSuffix(aside, "-wal"), probe); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path j = WithSuffix(file, suffix);
        if (fs::exists(j, probe)) fs::rename(j, WithSuffix(aside, suffix), ec);
        // A journal left behind would be replayed into the fresh store.
        if (ec) return std::nullopt;
    }
    return aside;
}
}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    ~Impl() { Close(); }
    void Close() {
        for (auto* s : {get, put, del}) sqlite3_finalize(s);
        get = put = del = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }
    void Exec(const char* sql) const {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            throw StoreError(rc, msg + " in: " + sql);
        }
    }
    void Prepare(sqlite3_stmt** s, const char* sql) {
        int rc = sqlite3_prepare_v2(db, sql, -1, s, nullptr);
        if (rc != SQLITE_OK) throw StoreError(rc, sqlite3_errmsg(db));
    }
    /// Opens and checks the file; throws StoreError when it is not a sound settings store.
    void Open(const std::string& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            Close();
            throw StoreError(rc, msg);
        }
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (path != ":memory:") {
            Exec("PRAGMA journal_mode=WAL");
            // Checkpoints are ours to run at quiet moments (see Checkpoint).
            Exec("PRAGMA wal_autocheckpoint=10000");
        }
        Exec("PRAGMA synchronous=NORMAL");
        sqlite3_stmt* check = nullptr;
        Prepare(&check, "PRAGMA quick_check");
        rc = sqlite3_step(check);
        std::string verdict = rc == SQLITE_ROW
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                  : sqlite3_errmsg(db);
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) throw StoreError(rc, verdict);
        if (verdict != "ok") throw StoreError(SQLITE_CORRUPT, "integrity check: " + verdict);
        Exec(
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, "
            "WITHOUT ROWID");
        Prepare(&get, "SELECT value FROM kv WHERE key=?1");
        Prepare(&put,
                "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                "value=excluded.value");
        Prepare(&del, "DELETE FROM kv WHERE key=?1");
    }
    /// Opens the file, trying again while another program holds it locked; the error of the
    /// last attempt, or nothing once open.
    std::optional<StoreError> OpenFile(const std::string& path) {
        for (int attempt = 1;; ++attempt) {
            try {
                Open(path);
                return std::nullopt;
            } catch (const StoreError& e) {
                Close();
                if (!e.Busy() || attempt == kOpenAttempts) return e;
                Log::Warning("settings store ", path, " is locked (", e.what(), "); waiting again");
            }
        }
    }

    /// Runs the lookup; returns the column type (SQLITE_NULL when absent).
    int Find(const std::string& key) const {
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) return sqlite3_column_type(get, 0);
        if (rc != SQLITE_DONE)
            Log::Error("settings store: read of '", key, "' failed: ", sqlite3_errmsg(db));
        sqlite3_reset(get);
        return SQLITE_NULL;
    }
    /// Ends a lookup once its value is copied or found to be of another kind: a statement
    /// left on its row keeps a read snapshot open, and with it every checkpoint from
    /// completing.
    void EndFind() const { sqlite3_reset(get); }
    void Put(const std::string& key, const std::function<void(sqlite3_stmt*)>& bind) {
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        bind(put);
        int rc = sqlite3_step(put);
        sqlite3_reset(put);
        if (rc != SQLITE_DONE)
            Log::Error("settings store: write of '", key, "' failed: ", sqlite3_errmsg(db));
    }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {
    impl_->Open(":memory:");
}

SettingsStore::SettingsStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>()), file_(file) {
    // The player's progress lives in this file: whatever goes wrong here, the game goes on
    // and the file is never lost. Only a file SQLite calls damaged is moved, never deleted.
    auto inMemory = [&](const std::string& why) {
        Log::Error("settings store ", file.string(), " could not be opened (", why,
                   "); the file is left as it is and this run keeps its settings in memory");
        file_.clear();
        impl_->Open(":memory:");
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto failure = impl_->OpenFile(file.string());
    if (failure && failure->Damaged()) {
        auto aside = MoveAside(file, ec);
        if (!aside) {
            inMemory(std::string(failure->what()) +
                     "; it is damaged but could not be moved aside: " + ec.message());
            return;
        }
        Log::Warning("settings store ", file.string(), " could not be read (", failure->what(),
                     "); moved it to ", aside->string(), " and started a fresh store");
        movedAside_ = aside;
        failure = impl_->OpenFile(file.string());
    }
    if (failure) inMemory(failure->what());
}

SettingsStore::~SettingsStore() {
    if (g_current == this) g_current = nullptr;
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t def) const {
    if (impl_->Find(key) != SQLITE_INTEGER) {
        impl_->EndFind();
        return def;
    }
    sqlite3_int64 v = sqlite3_column_int64(impl_->get, 0);
    impl_->EndFind();
    return (v < INT32_MIN || v > INT32_MAX) ? def : std::int32_t(v);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    if (impl_->Find(key) != SQLITE_FLOAT) {
        impl_->EndFind();
        return def;
    }
    double v = sqlite3_column_double(impl_->get, 0);
    impl_->EndFind();
    return float(v);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    if (impl_->Find(key) != SQLITE_TEXT) {
        impl_->EndFind();
        return def;
    }
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 0));
    std::string v(p, std::size_t(sqlite3_column_bytes(impl_->get, 0)));
    impl_->EndFind();
    return v;
}

void SettingsStore::SetInt(const std::string& key, std::int32_t value) {
    impl_->Put(key, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 2, value); });
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    impl_->Put(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, double(value)); });
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    impl_->Put(key, [&value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    });
}

bool SettingsStore::HasKey(const std::string& key) const {
    bool found = impl_->Find(key) != SQLITE_NULL;
    impl_->EndFind();
    return found;
}

void SettingsStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* del = impl_->del;
    sqlite3_reset(del);
    sqlite3_bind_text(del, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(del) != SQLITE_DONE)
        Log::Error("settings store: delete of '", key, "' failed: ", sqlite3_errmsg(impl_->db));
    sqlite3_reset(del);
}

void SettingsStore::DeleteAll() {
    char* err = nullptr;
    if (sqlite3_exec(impl_->db, "DELETE FROM kv", nullptr, nullptr, &err) != SQLITE_OK)
        Log::Error("settings store: deleting every key failed: ",
                   err ? err : sqlite3_errmsg(impl_->db));
    sqlite3_free(err);
}

std::size_t SettingsStore::Count() const {
    sqlite3_stmt* s = nullptr;
    std::size_t n = 0;
    if (sqlite3_prepare_v2(impl_->db, "SELECT count(*) FROM kv", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = std::size_t(sqlite3_column_int64(s, 0));
    else
        Log::Error("settings store: counting the keys failed: ", sqlite3_errmsg(impl_->db));
    sqlite3_finalize(s);
    return n;
}

void SettingsStore::Checkpoint() {
    if (!file_.empty())
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

SettingsStore& SettingsStore::Current() {
    if (!g_current) throw EngineError("no settings store is open");
    return *g_current;
}
bool SettingsStore::HasCurrent() {
    return g_current != nullptr;
}
void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}

}  // namespace eng
