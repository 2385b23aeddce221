#include "engine/store/SettingsStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
// A conditional change (a purchase) held back by another instance's lock waits this long for
// it: a tap's answer should be the file's, and another instance's write lasts milliseconds.
constexpr int kConditionalWaitMs = 250;

// `+=` appends to the name itself, giving "a.db-wal"; `/` would name a child of "a.db".
std::filesystem::path WithSuffix(std::filesystem::path p, const char* suffix) {
    p += suffix;
    return p;
}

/// What a store file that is not a plain file of its own is, in a few words; empty for a
/// regular file or none.
std::string OddKind(const std::filesystem::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISLNK(st.st_mode)) return "a link";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a FIFO";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a device";
}

/// The name `p` can be moved to: the time, this process and a counter, so that nothing
/// moved aside earlier is ever overwritten.
std::filesystem::path AsideName(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    const std::string base = p.string() + ".damaged-" +
                             LocalTime::Format(std::chrono::system_clock::now(), "%Y%m%d-%H%M%S") +
                             "-" + std::to_string(::getpid());
    fs::path aside = base;
    std::error_code probe;  // a failed look reads as "not there"; the rename then decides
    for (int n = 2; fs::exists(fs::symlink_status(aside, probe)) ||
                    fs::exists(fs::symlink_status(WithSuffix(aside, "-wal"), probe));
         ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

/// Moves a damaged file and its journals aside (see AsideName). Empty when a rename failed;
/// `ec` then says why.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::error_code& ec) {
    namespace fs = std::filesystem;
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) return std::nullopt;
    std::error_code probe;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path j = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(j, probe))) fs::rename(j, WithSuffix(aside, suffix), ec);
        // A journal left behind would be replayed into the fresh store.
        if (ec) return std::nullopt;
    }
    return aside;
}

/// The file in its folder's real place: a link in the path to the folder (a data folder
/// given through a link, a home folder that is one) is followed here, once, so that the
/// store's own files are the only names that must not be links.
std::string RealPath(const std::filesystem::path& file) {
    std::error_code ec;
    const auto folder = std::filesystem::canonical(
        file.has_parent_path() ? file.parent_path() : std::filesystem::path("."), ec);
    return ec ? file.string() : (folder / file.filename()).string();
}

/// Opens the file, trying again while another program holds it locked; the error of the
/// last attempt, or nothing once open.
std::optional<StoreError> OpenFile(SettingsDb& db, const std::string& path) {
    // With two attempts, a first lock is logged and tried again, and a second is returned. Any
    // other failure returns at once. The loop has no sleep of its own.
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
    // The kind must be taken before `v` is moved from below. An absent value becomes a Delete,
    // which is how `DeleteKey` uses this.
    op.kind = v.Present() ? StoreOp::Kind::Set : StoreOp::Kind::Delete;
    op.key = key;
    op.value = std::move(v);
    return op;
}

// The numbers are positions in the variant `v`, so reordering its alternatives would mislabel the
// log. Callers ask only about present values, so an absent one never reaches the default.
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
    std::unique_ptr<SettingsDb> db = std::make_unique<SettingsDb>();
    // The file to open again once the disk has room, when a full disk kept it from opening.
    std::string reopen;
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {
    impl_->db->Open(":memory:");
}

SettingsStore::SettingsStore(const std::filesystem::path& file)
    : impl_(std::make_unique<Impl>()), file_(file) {
    namespace fs = std::filesystem;
    // The player's progress lives in this file: whatever goes wrong here, the game goes on
    // and the file is never lost. Only a file SQLite calls damaged is moved, never deleted.
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const std::string real = RealPath(file);
    auto notInFile = [&](const StoreError& failure, const std::string& why) {
        problem_ = ProblemOf(failure.Code(), failure.SystemErrno());
        // SQLite's open often reports no system error at all: a folder the game may not
        // write is a read-only one whatever the code says.
        const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (problem_ == SaveProblem::Unusable && ::access(folder.c_str(), W_OK) != 0 &&
            (errno == EROFS || errno == EACCES))
            problem_ = SaveProblem::ReadOnly;
        file_.clear();
        try {
            impl_->db->OpenCopyOf(real);
            onCopy_ = true;
            if (problem_ == SaveProblem::DiskFull) {
                // Room may come back during the run: the file is tried again as a full disk
                // during play is, and the run is written through once it opens.
                impl_->reopen = real;
                Log::Error("settings store ", file.string(),
                           " cannot be written: ", Describe(problem_), " (", why,
                           "); this run plays on a copy in memory and saves it once the "
                           "disk has room");
            } else {
                Log::Error("settings store ", file.string(),
                           " cannot be written: ", Describe(problem_), " (", why,
                           "); this run plays on a copy in memory and saves nothing");
            }
            return;
        } catch (const StoreError& copy) {
            // A folder that may only be read says so; a file there that cannot even be read
            // cannot be used.
            if (problem_ == SaveProblem::ReadOnly && fs::exists(fs::symlink_status(file, ec)))
                problem_ = SaveProblem::Unusable;
            Log::Error("settings store ", file.string(),
                       " could not be opened: ", Describe(problem_), " (", why, "; ", copy.what(),
                       "); the file is left as it is and this run keeps its settings in memory");
        }
        if (problem_ == SaveProblem::DiskFull) impl_->reopen = real;
        impl_->db->Open(":memory:");
    };
    // A store file that is not a plain file (a link, a FIFO, a folder) is never opened: SQLite
    // would follow it, block on it or report it as something else. The store itself is moved
    // aside as a damaged one is; a journal of another kind alone, as it holds no progress.
    std::optional<StoreError> failure;
    if (std::string kind = OddKind(file); !kind.empty()) {
        failure = StoreError(SQLITE_NOTADB, "it is " + kind + ", not a file");
    } else {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            const fs::path j = WithSuffix(file, suffix);
            const std::string odd = OddKind(j);
            if (odd.empty()) continue;
            const fs::path aside = AsideName(j);
            fs::rename(j, aside, ec);
            if (ec) {
                notInFile(StoreError(SQLITE_CANTOPEN, ""),
                          j.filename().string() + " is " + odd +
                              ", not a file, and could not be moved aside: " + ec.message());
                return;
            }
            Log::Warning("settings store: ", j.string(), " was ", odd, ", not a file; moved it to ",
                         aside.string());
        }
        failure = OpenFile(*impl_->db, real);
    }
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
        failure = OpenFile(*impl_->db, real);
    }
    if (failure) notInFile(*failure, failure->what());
}

bool SettingsStore::Reopen() {
    auto db = std::make_unique<SettingsDb>();
    auto failure = OpenFile(*db, impl_->reopen);
    if (failure) {
        if (ProblemOf(failure->Code(), failure->SystemErrno()) == SaveProblem::DiskFull)
            return false;
        // Anything else will not pass with time: this run stays on its copy.
        Log::Error("settings store ", impl_->reopen, " still cannot be opened (", failure->what(),
                   "); this run saves nothing");
        impl_->reopen.clear();
        return false;
    }
    // What the run played is still kept as it was played; the copy's part is on the file.
    impl_->db = std::move(db);
    file_ = impl_->reopen;
    impl_->reopen.clear();
    onCopy_ = false;
    Log::Info("settings store ", file_.string(), " opened again now that the disk has room");
    return true;
}

SettingsStore::~SettingsStore() {
    if (!pending_.empty() && !Flush(kCloseWaitMs))
        Log::Error("settings store ", file_.empty() ? impl_->reopen : file_.string(), ": ",
                   pending_.size(), " changes of this run could not be saved (", Describe(problem_),
                   ")");
    if (g_current == this) g_current = nullptr;
}

StoredValue SettingsStore::Read(const std::string& key) const {
    return ReadBefore(key, pending_.size());
}

StoredValue SettingsStore::ReadBefore(const std::string& key, std::size_t n) const {
    StoredValue v = impl_->db->Read(key);
    for (std::size_t i = 0; i < n; ++i) {
        const StoreTransaction& t = pending_[i];
        std::optional<std::vector<bool>> made = MadeAfter(t, i);
        if (!made) continue;
        for (std::size_t j = 0; j < t.size(); ++j)
            if ((*made)[j] && t[j].Touches(key)) v = t[j].Apply(v);
    }
    return v;
}

std::optional<std::vector<bool>> SettingsStore::MadeAfter(const StoreTransaction& t,
                                                          std::size_t n) const {
    return ConditionsOf(t, [&](const std::string& k) { return ReadBefore(k, n); });
}

void SettingsStore::ReportOnce(const std::string& key, const std::string& what) const {
    // Remembered by key alone, so a second, different misfit under the same key stays silent.
    if (reported_.insert(key).second)
        Log::Warning("settings store: '", key, "' holds ", what, "; the game reads its default");
}

// Three outcomes besides a clean number: 5000000000 yields both a number and a reason, so
// 2147483647 is returned and logged; a blob yields only a reason, so `def` is; an absent key
// yields neither and gives `def` silently.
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

// Unlike `GetInt`, this converts nothing: a key last written by `SetInt` reads as `def`.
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

// Every finite float fits a double exactly, so `GetFloat` narrows back to the same value.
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
    for (auto& k : impl_->db->Keys()) keys.insert(std::move(k));
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const auto made = MadeAfter(pending_[i], i);
        for (std::size_t j = 0; made && j < pending_[i].size(); ++j) {
            if (!(*made)[j]) continue;
            const StoreOp& op = pending_[i][j];
            if (op.kind == StoreOp::Kind::DeleteAll)
                keys.clear();
            else if (op.kind == StoreOp::Kind::Delete)
                keys.erase(op.key);
            else
                keys.insert(op.key);
        }
    }
    return keys;
}

std::int32_t SettingsStore::Change(const StoreTransaction& ops) {
    // `back()` below needs at least one op.
    if (ops.empty()) return 0;
    Write(ops);
    const StoreOp& last = ops.back();
    // Reading back through the queue gives the right result even when the file refused the write.
    return IntFromStored(Read(last.key)).value_or(last.def);
}

bool SettingsStore::ChangeIf(const StoreTransaction& ops) {
    // What this run sees decides first: a price it does not see is never taken.
    if (ops.empty() || !MadeAfter(ops, pending_.size())) return false;
    const bool direct = pending_.empty();
    Write(ops);
    if (direct && problem_ == SaveProblem::Locked) WritePending(kConditionalWaitMs);
    // Written at once: the file's own answer, checked under its write lock, is the one that
    // counts (another instance may have spent the coins a moment ago). Kept in memory: the
    // file checks it again when it is written through, and leaves it out if it fails then.
    if (direct && pending_.empty()) return !impl_->db->Refused(0);
    return true;
}

// The op carries the amount, not the sum, so it applies to the value held when it is written: 95
// plus 10 with `hi` 99 gives 99.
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
    // Queued before the attempt, so a refusal needs no extra step to keep it. With others already
    // waiting, no attempt is made here and `Retry` or `Flush` takes it along.
    pending_.push_back(std::move(t));
    // Earlier writes still waiting go first: the order of writes is the order of play.
    if (pending_.size() == 1) WritePending(kWriteWaitMs);
}

bool SettingsStore::WritePending(int waitMs) {
    if (pending_.empty()) return true;
    if (!impl_->reopen.empty()) {
        // Played on a copy while a full disk kept the file shut: nothing of it goes to the
        // copy, so that all of it is written through once the file opens.
        if (!Reopen()) {
            retryIn_ = kRetryPauseFrames;
            return false;
        }
    }
    int rc = injected_ ? injected_ : impl_->db->Write(pending_, waitMs);
    if (rc == SQLITE_OK) {
        pending_.clear();
        // A run in memory (on a copy or not) saves nothing, however well its writes go.
        if (!file_.empty()) {
            SetProblem(platformProblem_);
            committed_.Raise();
        }
        return true;
    }
    SaveProblem p = ProblemOf(rc, injected_ ? 0 : impl_->db->LastErrno());
    if (p != problem_)
        Log::Error("settings store ", file_.string(), ": a write failed (",
                   injected_ ? sqlite3_errstr(rc) : impl_->db->LastError(),
                   "); what is played is kept in memory and written when the file takes it");
    retryIn_ = p == SaveProblem::Locked ? 0 : kRetryPauseFrames;
    SetProblem(p);
    return false;
}

bool SettingsStore::Retry() {
    if (pending_.empty()) return true;
    // A pause of 120 makes the next 120 calls return false, and the following one writes.
    if (retryIn_ > 0) {
        --retryIn_;
        return false;
    }
    return WritePending(kWriteWaitMs);
}

bool SettingsStore::Flush(int waitMs) {
    // Even the default of 0 waits the usual 4 ms for a lock.
    return WritePending(std::max(waitMs, kWriteWaitMs));
}

void SettingsStore::SetProblem(SaveProblem p) {
    if (p == problem_) return;
    if (p == SaveProblem::None)
        Log::Info("settings store ", file_.string(), ": everything kept in memory is saved");
    // Set before the event is raised, so a handler asking `Problem()` sees the new state.
    problem_ = p;
    problemChanged_.Raise(p);
}

void SettingsStore::SetPlatformProblem(SaveProblem p) {
    platformProblem_ = p;
    // The store's own problem, while writes wait, comes first.
    if (pending_.empty()) SetProblem(p);
}

void SettingsStore::Checkpoint() {
    Flush();
    if (!file_.empty()) impl_->db->Checkpoint();
}

SettingsStore& SettingsStore::Current() {
    if (!g_current) throw EngineError("no settings store is open");
    return *g_current;
}
bool SettingsStore::HasCurrent() {
    return g_current != nullptr;
}
// The store is not owned: it must outlive its use as current, and null unsets it.
void SettingsStore::SetCurrent(SettingsStore* store) {
    g_current = store;
}

}  // namespace eng
