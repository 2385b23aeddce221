#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How much of the disk the art cache may take.
struct BlobCacheLimits {
    std::uint64_t budgetBytes = 64ull << 20;   ///< entries beyond this are evicted, oldest first
    std::uint64_t minFreeBytes = 32ull << 20;  ///< no store below this much free space
    /// Stores between two full counts of the folder: in between, its size is the running
    /// total of this cache's own stores, which misses what another process wrote there.
    std::uint32_t recountEvery = 64;
};

/// Files of derived data (drawn pictures, synthesised sounds) in a folder of the player's data,
/// so that a later start reads them instead of making them again.
///
/// Each entry lives in a file of its own, named after a hash of its key. The file repeats the
/// key and the caller's stamp and carries a checksum of everything; an entry is served only when
/// key, stamp, length and checksum all agree, so a changed stamp (new drawing code), a hash
/// collision, a truncated or damaged file all read as "not cached" and the caller makes the data
/// again. Writes go to a temporary file that is renamed over the entry, so a crash mid-write
/// leaves either the old entry or the new one, never half of one.
///
/// The folder belongs to the player and may hold anything: only regular files are read, never
/// through a link and never blocking (a FIFO under an entry's name is a miss), and a folder
/// that is itself a link is not used. A file larger than the budget (which no store writes) is
/// removed unread. The cache never takes the room the settings need: it
/// stops writing when the disk's free space is low and, past its size budget, removes the
/// oldest entries first.
///
/// The size of the folder is counted once, on the first store, then kept as a running total
/// of the stores and removals (shared by the copies of one cache), so a store does not scan
/// the folder. Another process writing the same folder only makes the total low until the
/// next full count, which comes every `recountEvery` stores or as soon as the total passes
/// the budget.
///
/// Safe to use from several threads at once; copies share the running total.
class BlobCache {
public:
    using Limits = BlobCacheLimits;
    /// A cache in `folder` (created on the first store). An empty path disables it: every load
    /// misses and every store is dropped.
    explicit BlobCache(std::filesystem::path folder = {}, Limits limits = {});

    bool Enabled() const { return !folder_.empty(); }
    const std::filesystem::path& Folder() const { return folder_; }

    /// The bytes stored under `key` with this `stamp`, or nothing.
    std::optional<std::vector<std::byte>> Load(std::string_view key, std::string_view stamp) const;
    /// Stores `data` under `key`, replacing any entry; false when it could not be written (the
    /// game goes on without the cache).
    bool Store(std::string_view key, std::string_view stamp, std::span<const std::byte> data) const;

    /// The file that holds `key` (tests damage it on purpose).
    std::filesystem::path PathFor(std::string_view key) const;

    /// A fast 64-bit checksum of `data`, seeded (word-wise, so checking a full-screen picture
    /// costs a fraction of reading it).
    static std::uint64_t Checksum(std::span<const std::byte> data, std::uint64_t seed);

private:
    /// Whether the folder is a real folder (or not there yet), not a link to elsewhere.
    bool FolderUsable() const;
    /// Removes the oldest entries until the folder is within the budget, counting it when the
    /// running total is due for a check or past the budget.
    void Evict() const;

    /// The folder's size as far as this cache knows.
    struct Ledger {
        std::mutex lock;           // also held over a replacement and its accounting
        bool counted = false;      // whether the folder was counted yet
        std::uint64_t total = 0;   // bytes of entries
        std::uint32_t stores = 0;  // since the last full count
    };

    std::filesystem::path folder_;
    Limits limits_;
    std::shared_ptr<Ledger> ledger_;  // null when disabled
};

}  // namespace eng
