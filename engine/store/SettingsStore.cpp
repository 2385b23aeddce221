#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
SettingsStore* g_current = nullptr;

enum class Kind { Int, Float, Text };

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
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
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "unknown error";
            sqlite3_free(err);
            throw EngineError(std::string("settings store: ") + msg + " in: " + sql);
        }
    }
    void Prepare(sqlite3_stmt** s, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, s, nullptr) != SQLITE_OK)
            throw EngineError(std::string("settings store: ") + sqlite3_errmsg(db));
    }
    /// Opens and checks the file; throws EngineError when it is not a sound settings store.
    void Open(const std::string& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
            Close();
            throw EngineError(msg);
        }
        sqlite3_busy_timeout(db, 2000);
        if (path != ":memory:") {
            Exec("PRAGMA journal_mode=WAL");
            // Checkpoints are ours to run at quiet moments (see Checkpoint).
            Exec("PRAGMA wal_autocheckpoint=10000");
        }
        Exec("PRAGMA synchronous=NORMAL");
        sqlite3_stmt* check = nullptr;
        Prepare(&check, "PRAGMA quick_check");
        bool ok = sqlite3_step(check) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!ok) throw EngineError("integrity check failed");
        Exec(
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, "
            "WITHOUT ROWID");
        Prepare(&get, "SELECT value FROM kv WHERE key=?1");
        Prepare(&put,
                "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                "value=excluded.value");
        Prepare(&del, "DELETE FROM kv WHERE key=?1");
    }

    /// Runs the lookup; returns the column type (SQLITE_NULL when absent).
    int Find(const std::string& key) const {
        sqlite3_reset(get);
        sqlite3_bind_text(get, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) return sqlite3_column_type(get, 0);
        if (rc != SQLITE_DONE)
            Log::Error("settings store: read of '", key, "' failed: ", sqlite3_errmsg(db));
        return SQLITE_NULL;
    }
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
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
        impl_->Open(file.string());
    } catch (const EngineError& e) {
        impl_->Close();
        // Never overwrite a damaged file: move it and its journals aside, start afresh.
        std::filesystem::path aside = file;
        aside += ".damaged-" + Timestamp();
        std::filesystem::rename(file, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path j = file;
            j += suffix;
            std::filesystem::path ja = aside;
            ja += suffix;
            if (std::filesystem::exists(j)) std::filesystem::rename(j, ja, ec);
        }
        Log::Warning("settings store ", file.string(), " could not be read (", e.what(),
                     "); moved it to ", aside.string(), " and started a fresh store");
        movedAside_ = aside;
        impl_->Open(file.string());
    }
}

SettingsStore::~SettingsStore() {
    if (g_current == this) g_current = nullptr;
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t def) const {
    if (impl_->Find(key) != SQLITE_INTEGER) return def;
    sqlite3_int64 v = sqlite3_column_int64(impl_->get, 0);
    return (v < INT32_MIN || v > INT32_MAX) ? def : std::int32_t(v);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    if (impl_->Find(key) != SQLITE_FLOAT) return def;
    return float(sqlite3_column_double(impl_->get, 0));
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    if (impl_->Find(key) != SQLITE_TEXT) return def;
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 0));
    return std::string(p, std::size_t(sqlite3_column_bytes(impl_->get, 0)));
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
    return impl_->Find(key) != SQLITE_NULL;
}

void SettingsStore::DeleteKey(const std::string& key) {
    sqlite3_reset(impl_->del);
    sqlite3_bind_text(impl_->del, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(impl_->del);
    sqlite3_reset(impl_->del);
}

void SettingsStore::DeleteAll() {
    impl_->Exec("DELETE FROM kv");
}

std::size_t SettingsStore::Count() const {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(impl_->db, "SELECT count(*) FROM kv", -1, &s, nullptr);
    std::size_t n = sqlite3_step(s) == SQLITE_ROW ? std::size_t(sqlite3_column_int64(s, 0)) : 0;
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
