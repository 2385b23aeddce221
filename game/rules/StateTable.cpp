/*
 * Stores each distinct board of a search once and gives it a dense id. FindOrAdd hashes the codes,
 * probes the slots and, where the tag matches, compares the whole board in the arena; Grow doubles
 * the slots and places them again from the stored boards. Boards are compared code by code, so a
 * caller has to run Canonicalise first or the same board in another holder order becomes a second
 * entry.
 */
#include "game/rules/StateTable.h"

#include <algorithm>
#include <cstring>

namespace solver {

StateTable::StateTable(int holders) : holders_(holders), slots_(1u << 12), mask_((1u << 12) - 1) {}

std::uint64_t StateTable::Hash(std::span<const HolderCode> board) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ board.size();
    for (HolderCode code : board) {
        h ^= code;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

StateTable::Insert StateTable::FindOrAdd(std::span<const HolderCode> board) {
    const std::uint64_t h = Hash(board);
    const std::uint64_t tag = h & 0xFFFFFFFF00000000ull;
    const size_t bytes = static_cast<size_t>(holders_) * sizeof(HolderCode);
    // Ends because Grow keeps a quarter of the slots free.
    for (std::uint64_t i = h & mask_;; i = (i + 1) & mask_) {
        const std::uint64_t slot = slots_[i];
        if (slot == 0) {
            const auto id = static_cast<std::uint32_t>(size_);
            // Without the + 1, id 0 with a zero tag would read as a free slot.
            slots_[i] = tag | (static_cast<std::uint64_t>(id) + 1);
            // True at ids 0, 8192, 16384: id 8193 is then board 1 of block 1, where Board() looks.
            if ((size_ & (kBlockBoards - 1)) == 0) {
                blocks_.emplace_back();
                blocks_.back().reserve(kBlockBoards * static_cast<size_t>(holders_));
            }
            blocks_.back().insert(blocks_.back().end(), board.begin(), board.end());
            ++size_;
            // With 4096 slots the 3073rd board is the first to grow the table: 12292 > 12288.
            if (size_ * 4 > slots_.size() * 3) Grow();
            return {id, true};
        }
        if ((slot & 0xFFFFFFFF00000000ull) == tag) {
            const auto id = static_cast<std::uint32_t>((slot & 0xFFFFFFFFull) - 1);
            if (std::memcmp(Board(id).data(), board.data(), bytes) == 0) return {id, false};
        }
    }
}

void StateTable::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (std::uint64_t slot : old) {
        if (slot == 0) continue;
        const auto id = static_cast<std::uint32_t>((slot & 0xFFFFFFFFull) - 1);
        // A slot keeps only the hash's high half and the index needs the low bits, so the board is
        // hashed again.
        std::uint64_t i = Hash(Board(id)) & mask_;
        while (slots_[i] != 0) i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

void Canonicalise(std::span<HolderCode> board) {
    for (size_t i = 1; i < board.size(); ++i) {
        const HolderCode code = board[i];
        size_t j = i;
        for (; j > 0 && board[j - 1] > code; --j) board[j] = board[j - 1];
        board[j] = code;
    }
}

}  // namespace solver
