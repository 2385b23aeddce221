#include "engine/store/BlobCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace eng {
namespace {

constexpr std::uint32_t kMagic = 0x43425354;  // "TSBC" read as a little-endian word
// Bump when the file layout below changes: older files then simply miss.
constexpr std::uint32_t kFormat = 1;

// The four 32-bit fields come first so that the 64-bit ones are aligned without padding, which
// keeps stray bytes out of the file. Numbers are stored in the machine's byte order.
struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t format = kFormat;
    std::uint32_t keySize = 0;
    std::uint32_t stampSize = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 32, "the header is written as raw bytes");

// Owns one descriptor and closes it at the end of the scope. It cannot be copied, as two owners
// would close the same number twice; -1 means there is nothing to close.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool ok() const { return fd >= 0; }
};

// Loops because read may deliver less than was asked for. An interrupted call is repeated, while
// end of file before n bytes counts as failure.
bool ReadAll(int fd, void* out, std::size_t n) {
    auto* p = static_cast<char*>(out);
    while (n > 0) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= std::size_t(got);
    }
    return true;
}

// The counterpart for writing: a short write goes on from where it stopped.
bool WriteAll(int fd, const void* in, std::size_t n) {
    auto* p = static_cast<const char*>(in);
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= std::size_t(put);
    }
    return true;
}

std::span<const std::byte> Bytes(std::string_view s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

// Key and stamp are checksummed too: a file whose name matches but whose key bytes were
// damaged must not pass for another entry.
std::uint64_t EntryChecksum(std::string_view key, std::string_view stamp,
                            std::span<const std::byte> data) {
    // Each sum seeds the next, so the split between the parts matters as well: key "ab" with stamp
    // "c" is hashed differently from key "a" with stamp "bc".
    std::uint64_t h = BlobCache::Checksum(Bytes(key), 0x7475626573u);
    h = BlobCache::Checksum(Bytes(stamp), h);
    return BlobCache::Checksum(data, h);
}

// Temporary names unique across threads and, with a random start, across processes writing
// the same folder.
std::string TempSuffix() {
    static std::atomic<std::uint64_t> counter{std::random_device{}()};
    return ".tmp-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

BlobCache::BlobCache(std::filesystem::path folder, Limits limits)
    : folder_(std::move(folder)), limits_(limits) {
    if (Enabled()) ledger_ = std::make_shared<Ledger>();
}

std::uint64_t BlobCache::Checksum(std::span<const std::byte> data, std::uint64_t seed) {
    // Four independent lanes keep the multiplier busy; the tail and the length are folded in
    // at the end, so trailing zero bytes still change the sum.
    constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
    std::uint64_t lane[4] = {seed ^ 0x243f6a8885a308d3ull, seed ^ 0x13198a2e03707344ull,
                             seed ^ 0xa4093822299f31d0ull, seed ^ 0x082efa98ec4e6c89ull};
    const std::byte* p = data.data();
    std::size_t n = data.size();
    // Takes 32 bytes a round, 8 for each lane. Of 70 bytes, two rounds take 64 and the last 6 go
    // one by one through the tail loop below.
    while (n >= 32) {
        for (auto& l : lane) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            l = (l ^ w) * kMul;
            l ^= l >> 31;
            p += 8;
        }
        n -= 32;
    }
    std::uint64_t h = std::uint64_t(data.size()) * kMul;
    for (auto l : lane) h = (h ^ l) * kMul;
    for (; n > 0; --n, ++p) h = (h ^ std::uint64_t(*p)) * 0x100000001b3ull;
    // The final shifts and multiplication spread the high bits into the low ones.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

std::filesystem::path BlobCache::PathFor(std::string_view key) const {
    char name[32];
    // Sixteen hex digits, ".bin" and the terminator take 21 of the 32 characters. Evict recognises
    // entries by this extension, so the two must change together.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Checksum(Bytes(key), 0)));
    return folder_ / name;
}

bool BlobCache::FolderUsable() const {
    struct stat st {};
    // lstat looks at a link itself instead of its target. A missing folder passes, because Store
    // creates it.
    if (::lstat(folder_.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISDIR(st.st_mode);
}

std::optional<std::vector<std::byte>> BlobCache::Load(std::string_view key,
                                                      std::string_view stamp) const {
    if (!Enabled() || !FolderUsable()) return std::nullopt;
    const std::filesystem::path path = PathFor(key);
    // Non-blocking and no links: whatever the player's folder holds under this name, a load
    // returns at once. The type is checked on the opened file, so it cannot be swapped after.
    Fd f(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!f.ok()) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // No store writes an entry past the budget: a larger file was not written by this cache
    // (or with other limits) and goes unread, whatever its header claims, instead of being
    // read whole (gigabytes of a sparse file) to find out.
    if (std::uint64_t(st.st_size) > limits_.budgetBytes) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    Header h;
    if (!ReadAll(f.fd, &h, sizeof h)) return std::nullopt;
    if (h.magic != kMagic || h.format != kFormat || h.keySize != key.size() ||
        h.stampSize != stamp.size())
        return std::nullopt;
    // The recorded sizes must account for the file exactly: a truncated file, or one with
    // bytes appended, is not trusted even before its checksum is read.
    const std::uint64_t fileSize = std::uint64_t(st.st_size);
    if (h.dataSize > fileSize || fileSize != sizeof h + h.keySize + h.stampSize + h.dataSize)
        return std::nullopt;

    std::string names(h.keySize + h.stampSize, '\0');
    if (!ReadAll(f.fd, names.data(), names.size())) return std::nullopt;
    if (std::string_view(names).substr(0, h.keySize) != key ||
        std::string_view(names).substr(h.keySize) != stamp)
        return std::nullopt;

    std::vector<std::byte> data(h.dataSize);
    if (!ReadAll(f.fd, data.data(), data.size())) return std::nullopt;
    if (EntryChecksum(key, stamp, data) != h.checksum) return std::nullopt;
    return data;
}

bool BlobCache::Store(std::string_view key, std::string_view stamp,
                      std::span<const std::byte> data) const {
    if (!Enabled()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec || !FolderUsable()) return false;
    // The settings need the disk more than the cache does.
    struct statvfs vfs {};
    const std::uint64_t size = sizeof(Header) + key.size() + stamp.size() + data.size();
    if (::statvfs(folder_.c_str(), &vfs) == 0 &&
        std::uint64_t(vfs.f_bavail) * vfs.f_frsize < limits_.minFreeBytes + size)
        return false;
    if (size > limits_.budgetBytes) return false;

    const std::filesystem::path path = PathFor(key);
    std::filesystem::path temp = path;
    temp += TempSuffix();

    Header h;
    h.keySize = std::uint32_t(key.size());
    h.stampSize = std::uint32_t(stamp.size());
    h.dataSize = data.size();
    h.checksum = EntryChecksum(key, stamp, data);
    bool ok = false;
    {
        Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (f.ok()) {
            ok = WriteAll(f.fd, &h, sizeof h) && WriteAll(f.fd, key.data(), key.size()) &&
                 WriteAll(f.fd, stamp.data(), stamp.size()) &&
                 WriteAll(f.fd, data.data(), data.size());
            ok = ::close(std::exchange(f.fd, -1)) == 0 && ok;
        }
    }
    if (ok) {
        std::lock_guard lock(ledger_->lock);
        struct stat old {};
        const std::uint64_t replaced = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                                           ? std::uint64_t(old.st_size)
                                           : 0;
        std::filesystem::rename(temp, path, ec);
        if (!ec) {
            ledger_->total += size;
            ledger_->total -= std::min(replaced, ledger_->total);
        }
    }
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    Evict();
    return true;
}

void BlobCache::Evict() const {
    std::lock_guard lock(ledger_->lock);
    // With recountEvery at 64, the 63 stores after a count return here and the 64th scans again,
    // unless the budget is passed sooner.
    if (ledger_->counted && ledger_->total <= limits_.budgetBytes &&
        ++ledger_->stores < limits_.recountEvery)
        return;
    struct Entry {
        std::filesystem::file_time_type time;
        std::uint64_t size;
        std::filesystem::path path;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // Kept apart from the loop's own error code, so trouble with one file does not end the
        // scan.
        std::error_code e;
        if (!it->is_regular_file(e) || it->path().extension() != ".bin") continue;
        auto size = it->file_size(e);
        auto time = it->last_write_time(e);
        if (e) continue;
        total += size;
        entries.push_back({time, size, it->path()});
    }
    ledger_->counted = true;
    ledger_->stores = 0;
    ledger_->total = total;
    if (total <= limits_.budgetBytes) return;
    // Sorted by time of last write. Load does not renew that time, so an entry that is read often
    // can still be the first to go.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : entries) {
        if (total <= limits_.budgetBytes) break;
        std::error_code gone;
        // A file that cannot be removed leaves the total as it is, and the next oldest is tried.
        if (std::filesystem::remove(e.path, gone)) total -= e.size;
    }
    ledger_->total = total;
}

}  // namespace eng
