#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/HolderCode.h"

namespace solver {

/// The transposition table: every distinct canonical board seen by a search, stored once in a
/// flat arena and found again by hash. Boards are canonical (codes sorted), so two boards that
/// differ only in holder order are one entry. Ids are dense, in order of first insertion.
class StateTable {
public:
    explicit StateTable(int holders);

    struct Insert {
        std::uint32_t id;
        bool added;  ///< false when the board was already in the table
    };

    /// Finds the board or adds it. The board must be canonical and hold `holders` codes.
    Insert FindOrAdd(std::span<const HolderCode> board);

    std::span<const HolderCode> Board(std::uint32_t id) const {
        return {blocks_[id >> kBlockShift].data() +
                    static_cast<size_t>(id & (kBlockBoards - 1)) * holders_,
                static_cast<size_t>(holders_)};
    }
    size_t Size() const { return size_; }
    int Holders() const { return holders_; }
    /// Memory the table holds: its boards and its slots.
    size_t Bytes() const {
        return blocks_.size() * kBlockBoards * holders_ * sizeof(HolderCode) +
               slots_.size() * sizeof(std::uint64_t);
    }

private:
    static std::uint64_t Hash(std::span<const HolderCode> board);
    void Grow();

    // Boards live in blocks of a fixed count, so the table grows a block at a time: no copy
    // of everything stored and no half-empty doubled arena.
    static constexpr int kBlockShift = 13;
    static constexpr size_t kBlockBoards = size_t{1} << kBlockShift;

    int holders_;
    size_t size_ = 0;
    std::vector<std::vector<HolderCode>> blocks_;
    // Open addressing with linear probing, at most three quarters full; each slot holds
    // (hash high bits << 32 | id + 1),
    // 0 marking a free slot, so most mismatches are rejected without touching the arena.
    std::vector<std::uint64_t> slots_;
    std::uint64_t mask_ = 0;
};

/// Sorts a board into canonical order in place (holders are few, so insertion sort).
void Canonicalise(std::span<HolderCode> board);

}  // namespace solver
