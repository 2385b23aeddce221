#include "engine/store/BlobCache.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

namespace eng {
namespace {

constexpr std::uint32_t kMagic = 0x43425354;  // "TSBC" read as a little-endian word
// Bump when the file layout below changes: older files then simply miss.
constexpr std::uint32_t kFormat = 1;

struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t format = kFormat;
    std::uint32_t keySize = 0;
    std::uint32_t stampSize = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 32, "the header is written as raw bytes");

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::span<const std::byte> Bytes(std::string_view s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

// Key and stamp are checksummed too: a file whose name matches but whose key bytes were
// damaged must not pass for another entry.
std::uint64_t EntryChecksum(std::string_view key, std::string_view stamp,
                            std::span<const std::byte> data) {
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

BlobCache::BlobCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::uint64_t BlobCache::Checksum(std::span<const std::byte> data, std::uint64_t seed) {
    // Four independent lanes keep the multiplier busy; the tail and the length are folded in
    // at the end, so trailing zero bytes still change the sum.
    constexpr std::uint64_t kMul = 0x9e3779b97f4a7c15ull;
    std::uint64_t lane[4] = {seed ^ 0x243f6a8885a308d3ull, seed ^ 0x13198a2e03707344ull,
                             seed ^ 0xa4093822299f31d0ull, seed ^ 0x082efa98ec4e6c89ull};
    const std::byte* p = data.data();
    std::size_t n = data.size();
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
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}

std::filesystem::path BlobCache::PathFor(std::string_view key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Checksum(Bytes(key), 0)));
    return folder_ / name;
}

std::optional<std::vector<std::byte>> BlobCache::Load(std::string_view key,
                                                      std::string_view stamp) const {
    if (!Enabled()) return std::nullopt;
    const std::filesystem::path path = PathFor(key);
    File f(std::fopen(path.string().c_str(), "rb"));
    if (!f) return std::nullopt;
    Header h;
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) return std::nullopt;
    if (h.magic != kMagic || h.format != kFormat || h.keySize != key.size() ||
        h.stampSize != stamp.size())
        return std::nullopt;
    // The recorded sizes must account for the file exactly: a truncated file, or one with
    // bytes appended, is not trusted even before its checksum is read.
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize != sizeof h + h.keySize + h.stampSize + h.dataSize) return std::nullopt;

    std::string names(h.keySize + h.stampSize, '\0');
    if (!names.empty() && std::fread(names.data(), names.size(), 1, f.get()) != 1)
        return std::nullopt;
    if (std::string_view(names).substr(0, h.keySize) != key ||
        std::string_view(names).substr(h.keySize) != stamp)
        return std::nullopt;

    std::vector<std::byte> data(h.dataSize);
    if (!data.empty() && std::fread(data.data(), data.size(), 1, f.get()) != 1) return std::nullopt;
    if (EntryChecksum(key, stamp, data) != h.checksum) return std::nullopt;
    return data;
}

bool BlobCache::Store(std::string_view key, std::string_view stamp,
                      std::span<const std::byte> data) const {
    if (!Enabled()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return false;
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
        File f(std::fopen(temp.string().c_str(), "wb"));
        if (f) {
            ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 &&
                 (key.empty() || std::fwrite(key.data(), key.size(), 1, f.get()) == 1) &&
                 (stamp.empty() || std::fwrite(stamp.data(), stamp.size(), 1, f.get()) == 1) &&
                 (data.empty() || std::fwrite(data.data(), data.size(), 1, f.get()) == 1);
            ok = std::fclose(f.release()) == 0 && ok;
        }
    }
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
