#include "engine/store/SettingsStore.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Errors.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsDb.h"

namespace eng {
namespace {
SettingsStore* g_current = nullptr;

constexpr int kOpenAttempts = 2;
// A write waits this long for another program's lock before it is kept for later.
constexpr int kWriteWaitMs = 4;
// Frames between write-through attempts after a failure other than a lock (about 2 s).
constexpr int kRetryPauseFrames = 120;
// On close, a last chance for what is kept in memory.
constexpr int kCloseWaitMs = 500;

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

/// Opens the file, trying again while another program holds it locked; the error of the
/// last attempt, or nothing once open.
std::optional<StoreError> OpenFile(SettingsDb& db, const std::string& path) {
    for (int attempt = 1;; ++attempt) {
        try {
            db.Open(path);
            return std::nullopt;
        } catch (const StoreError& e) {
            if (!e.Busy() || attempt == kOpenAttempts) return e;
            Log::Warning("settings store ", path, " is locked (", e.what(), "); waiting again");
        }
    }
}

StoreOp SetOp(const std::string& key, StoredValue v) {
    StoreOp op;
    op.kind = v.Present() ? StoreOp::Kind::Set : StoreOp::Kind::Delete;
    op.key = key;
    op.value = std::move(v);
    return op;
}

const char* KindName(const StoredValue& s) {
    switch (s.v.index()) {
        case 1:
            return "an integer";
        case 2:
            return "a real";
        case 3:
            return "a text";
        default:
            return "a blob";
    }
}
}  // namespace

const char* Describe(SaveProblem p) {
    switch (p) {
        case SaveProblem::None:
            return "progress is saved";
        case SaveProblem::DiskFull:
            return "the disk is full";
        case SaveProblem::Locked:
            return "another program is using the save file";
        case SaveProblem::ReadOnly:
            return "the save folder is read-only";
        case SaveProblem::Unusable:
            return "the save file cannot be used";
    }
    return "";
}

struct SettingsStore::Impl {
    SettingsDb db;
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {
    impl_->db.Open(":memory:");
}

SettingsStore::SettingsStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>()), file_(file) {
    // The player's progress lives in this file: whatever goes wrong here, the game goes on
    // and the file is never lost. Only a file SQLite calls damaged is moved, never deleted.
    auto notInFile = [&](const StoreError& failure, const std::string& why) {
        problem_ = ProblemOf(failure.Code(), failure.SystemErrno());
        file_.clear();
        try {
            impl_->db.OpenCopyOf(file.string());
            onCopy_ = true;
            Log::Error("settings store ", file.string(), " cannot be written (", why,
                       "); this run plays on a copy in memory and saves nothing");
            return;
        } catch (const StoreError& copy) {
            Log::Error("settings store ", file.string(), " could not be opened (", why, "; ",
                       copy.what(),
                       "); the file is left as it is and this run keeps its settings in memory");
        }
        if (problem_ == SaveProblem::ReadOnly) problem_ = SaveProblem::Unusable;
        impl_->db.Open(":memory:");
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto failure = OpenFile(impl_->db, file.string());
    if (failure && failure->Damaged()) {
        auto aside = MoveAside(file, ec);
        if (!aside) {
            notInFile(*failure,
                      std::string(failure->what()) +
                          "; it is damaged but could not be moved aside: " + ec.message());
            return;
        }
        Log::Warning("settings store ", file.string(), " could not be read (", failure->what(),
                     "); moved it to ", aside->string(), " and started a fresh store");
        movedAside_ = aside;
        failure = OpenFile(impl_->db, file.string());
    }
    if (failure) notInFile(*failure, failure->what());
}

SettingsStore::~SettingsStore() {
    if (!pending_.empty() && !Flush(kCloseWaitMs))
        Log::Error("settings store ", file_.string(), ": ", pending_.size(),
                   " changes of this run could not be saved (", Describe(problem_), ")");
    if (g_current == this) g_current = nullptr;
}

StoredValue SettingsStore::Read(const std::string& key) const {
    StoredValue v = impl_->db.Read(key);
    for (const auto& t : pending_)
        for (const auto& op : t)
            if (op.Touches(key)) v = op.Apply(v);
    return v;
}

void SettingsStore::ReportOnce(const std::string& key, const std::string& what) const {
    if (reported_.insert(key).second)
        Log::Warning("settings store: '", key, "' holds ", what, "; the game reads its default");
}

std::int32_t SettingsStore::GetInt(const std::string& key, std::int32_t def) const {
    StoredValue v = Read(key);
    std::string why;
    auto n = IntFromStored(v, &why);
    if (!why.empty()) {
        if (n && reported_.insert(key).second)
            Log::Warning("settings store: '", key, "' holds ", why);
        else if (!n)
            ReportOnce(key, why);
    }
    return n.value_or(def);
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    StoredValue v = Read(key);
    if (auto* d = std::get_if<double>(&v.v)) return float(*d);
    if (v.Present()) ReportOnce(key, std::string(KindName(v)) + " where a real belongs");
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    StoredValue v = Read(key);
    if (auto* t = std::get_if<std::string>(&v.v)) return *t;
    if (v.Present()) ReportOnce(key, std::string(KindName(v)) + " where a text belongs");
    return def;
}

void SettingsStore::SetInt(const std::string& key, std::int32_t value) {
    Write({SetOp(key, {std::int64_t(value)})});
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Write({SetOp(key, {double(value)})});
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Write({SetOp(key, {value})});
}

bool SettingsStore::HasKey(const std::string& key) const {
    return Read(key).Present();
}

void SettingsStore::DeleteKey(const std::string& key) {
    Write({SetOp(key, {})});
}

void SettingsStore::DeleteAll() {
    StoreOp op;
    op.kind = StoreOp::Kind::DeleteAll;
    Write({op});
}

std::size_t SettingsStore::Count() const {
    return Keys().size();
}

std::set<std::string> SettingsStore::Keys() const {
    std::set<std::string> keys;
    for (auto& k : impl_->db.Keys()) keys.insert(std::move(k));
    for (const auto& t : pending_)
        for (const auto& op : t) {
            if (op.kind == StoreOp::Kind::DeleteAll)
                keys.clear();
            else if (op.kind == StoreOp::Kind::Delete)
                keys.erase(op.key);
            else
                keys.insert(op.key);
        }
    return keys;
}

std::int32_t SettingsStore::Change(const StoreTransaction& ops) {
    if (ops.empty()) return 0;
    Write(ops);
    const StoreOp& last = ops.back();
    return IntFromStored(Read(last.key)).value_or(last.def);
}

std::int32_t SettingsStore::AddInt(const std::string& key, std::int64_t amount, std::int32_t def,
                                   std::int32_t lo, std::int32_t hi) {
    StoreOp op;
    op.kind = StoreOp::Kind::Add;
    op.key = key;
    op.amount = amount;
    op.def = def;
    op.lo = lo;
    op.hi = hi;
    return Change({op});
}

void SettingsStore::Write(StoreTransaction t) {
    pending_.push_back(std::move(t));
    // Earlier writes still waiting go first: the order of writes is the order of play.
    if (pending_.size() == 1) WritePending(kWriteWaitMs);
}

bool SettingsStore::WritePending(int waitMs) {
    if (pending_.empty()) return true;
    int rc = injected_ ? injected_ : impl_->db.Write(pending_, waitMs);
    if (rc == SQLITE_OK) {
        pending_.clear();
        // A run in memory (on a copy or not) saves nothing, however well its writes go.
        if (!file_.empty()) {
            SetProblem(SaveProblem::None);
            committed_.Raise();
        }
        return true;
    }
    SaveProblem p = ProblemOf(rc, injected_ ? 0 : impl_->db.LastErrno());
    if (p != problem_)
        Log::Error("settings store ", file_.string(), ": a write failed (",
                   injected_ ? sqlite3_errstr(rc) : impl_->db.LastError(),
                   "); what is played is kept in memory and written when the file takes it");
    retryIn_ = p == SaveProblem::Locked ? 0 : kRetryPauseFrames;
    SetProblem(p);
    return false;
}

bool SettingsStore::Retry() {
    if (pending_.empty()) return true;
    if (retryIn_ > 0) {
        --retryIn_;
        return false;
    }
    return WritePending(kWriteWaitMs);
}

bool SettingsStore::Flush(int waitMs) {
    return WritePending(std::max(waitMs, kWriteWaitMs));
}

void SettingsStore::SetProblem(SaveProblem p) {
    if (p == problem_) return;
    if (p == SaveProblem::None)
        Log::Info("settings store ", file_.string(), ": everything kept in memory is saved");
    problem_ = p;
    problemChanged_.Raise(p);
}

void SettingsStore::Checkpoint() {
    Flush();
    if (!file_.empty()) impl_->db.Checkpoint();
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
