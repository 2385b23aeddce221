/*
 * Packs holders into 16-bit codes and derives from them a lower limit on the moves left and the
 * test for a finished board. Facts about a single holder come from one table, filled on first use.
 * MovesLeftBound sums over the whole board, while BoundAfterMove keeps per-colour totals from its
 * constructor so that After replaces just the terms two changed holders touch. It holds a view of
 * the board, which must outlive it unchanged.
 */
#include "game/rules/HolderCode.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace solver {

namespace {

std::vector<HolderFacts> BuildFacts() {
    std::vector<HolderFacts> table(1u << 16);
    // Code 0x1211 is, from the bottom, 1, 1, 2, 1: count 4, top 1, run 2, not uniform, and
    // returning 1 for the ball above the 2. Code 0 keeps the defaults, so an empty holder counts
    // as uniform.
    for (unsigned code = 0; code < table.size(); ++code) {
        HolderFacts f;
        int slots[4];
        for (int k = 0; k < 4; ++k) slots[k] = (code >> (4 * k)) & 0xF;
        while (f.count < 4 && slots[f.count] != 0) ++f.count;
        if (f.count > 0) {
            f.top = static_cast<std::uint8_t>(slots[f.count - 1]);
            while (f.run < f.count && slots[f.run] == slots[0]) ++f.run;
            f.uniform = f.run == f.count;
            for (int k = f.run; k < f.count; ++k) f.returning += slots[k] == slots[0];
        }
        table[code] = f;
    }
    return table;
}

}  // namespace

const HolderFacts* BuildFactsTable() {
    static const std::vector<HolderFacts> table = BuildFacts();
    return table.data();
}

std::vector<HolderCode> Encode(const Level& level, int capacity) {
    if (capacity < 1 || capacity > kMaxCodedCapacity)
        throw std::invalid_argument("solver: holder capacity " + std::to_string(capacity) +
                                    " is outside 1..4");
    if (level.map.size() > 64) throw std::invalid_argument("solver: more than 64 holders");
    std::vector<HolderCode> board;
    board.reserve(level.map.size());
    for (const LevelColumn& column : level.map) {
        if (static_cast<int>(column.values.size()) > capacity)
            throw std::invalid_argument("solver: a column holds more balls than the capacity");
        unsigned code = 0;
        int slot = 0;
        for (int id : column) {
            if (id < 0 || id > kMaxCodedGroupId)
                throw std::invalid_argument("solver: group id " + std::to_string(id) +
                                            " is outside 0..14");
            // Adding 1 keeps 0 free for an empty slot: {0, 2} packs to 0x31. The size check above
            // keeps slot at 3 or less here, so the shift stays inside 16 bits.
            code |= static_cast<unsigned>(id + 1) << (4 * slot++);
        }
        board.push_back(static_cast<HolderCode>(code));
    }
    return board;
}

int MovesLeftBound(std::span<const HolderCode> board) {
    // kept[c]: the most bottom-run balls of colour c that a home among its holders saves
    // from moving, less the balls that would have to leave that home and come back.
    std::array<int, 16> runSum{}, kept{};
    int bound = 0;
    for (HolderCode code : board) {
        const HolderFacts& f = Facts(code);
        if (f.count == 0) continue;
        bound += f.count - f.run;
        const int colour = code & 0xF;
        runSum[colour] += f.run;
        // The difference can be negative, as in 0x1121 with run 1 and returning 2; the 0 that kept
        // starts with then wins, standing for a home that saves nothing.
        kept[colour] = std::max(kept[colour], f.run - f.returning);
    }
    // For 0x1211 and 0x2221 the balls above the runs give 2 + 3, and colour 1 adds 3 - 1, so the
    // bound is 7.
    for (int c = 1; c < 16; ++c) bound += runSum[c] - kept[c];
    return bound;
}

BoundAfterMove::BoundAfterMove(std::span<const HolderCode> board) : board_(board) {
    for (int k = 0; k < static_cast<int>(board.size()); ++k) {
        const HolderFacts& f = Facts(board[k]);
        if (f.count == 0) continue;
        above_ += f.count - f.run;
        Colour& c = colours_[board[k] & 0xF];
        c.runSum += f.run;
        const int kept = f.run - f.returning;
        // The index test lets a colour's first holder in even when its value is 0 or negative; the
        // code that reads best and second clamps them at 0 instead.
        if (kept > c.best || c.bestAt < 0) {
            c.second = c.best, c.secondAt = c.bestAt;
            c.best = kept, c.bestAt = k;
        } else if (kept > c.second || c.secondAt < 0) {
            c.second = kept, c.secondAt = k;
        }
    }
    bound_ = above_;
    for (const Colour& c : colours_) bound_ += c.runSum - std::max(c.best, 0);
}

// The most a home among the colour's holders other than `i` and `j` keeps.
int BoundAfterMove::Kept(int colour, int i, int j) const {
    const Colour& c = colours_[static_cast<size_t>(colour)];
    if (c.bestAt != i && c.bestAt != j) return std::max(c.best, 0);
    // A missing second has index -1, which matches neither holder, and its 0 is then the right
    // answer.
    if (c.secondAt != i && c.secondAt != j) return std::max(c.second, 0);
    int kept = 0;  // both kept the most: look at the others
    for (int k = 0; k < static_cast<int>(board_.size()); ++k) {
        if (k == i || k == j || (board_[k] & 0xF) != colour) continue;
        const HolderFacts& f = Facts(board_[k]);
        if (f.count > 0) kept = std::max(kept, f.run - f.returning);
    }
    return kept;
}

int BoundAfterMove::After(int i, HolderCode afterI, int j, HolderCode afterJ) const {
    const HolderCode before[2] = {board_[static_cast<size_t>(i)], board_[static_cast<size_t>(j)]};
    const HolderCode after[2] = {afterI, afterJ};
    int bound = above_;
    // The colours whose terms the two holders take part in, before or after.
    int touched[4];
    int n = 0;
    for (HolderCode code : {before[0], before[1], afterI, afterJ}) {
        if (code == 0) continue;
        const int colour = code & 0xF;
        if (std::find(touched, touched + n, colour) == touched + n) touched[n++] = colour;
    }
    for (int side = 0; side < 2; ++side) {
        const HolderFacts& b = Facts(before[side]);
        const HolderFacts& a = Facts(after[side]);
        bound += (a.count - a.run) - (b.count - b.run);
    }
    // Untouched colours keep their terms: the bound of the board, less the touched terms.
    bound += bound_ - above_;
    // Each touched colour's old term comes out and a new one goes in, built from the runs of the
    // unmoved holders plus those of the two new codes. Moving the top of 0x0021 onto 0x0002 gives
    // 0x0001 and 0x0022, and the bound falls from 1 to 0.
    for (int t = 0; t < n; ++t) {
        const Colour& c = colours_[static_cast<size_t>(touched[t])];
        bound -= c.runSum - std::max(c.best, 0);
        int runSum = c.runSum;
        int kept = Kept(touched[t], i, j);
        for (int side = 0; side < 2; ++side) {
            const HolderFacts& b = Facts(before[side]);
            if (b.count > 0 && (before[side] & 0xF) == touched[t]) runSum -= b.run;
            const HolderFacts& a = Facts(after[side]);
            if (a.count > 0 && (after[side] & 0xF) == touched[t]) {
                runSum += a.run;
                kept = std::max(kept, a.run - a.returning);
            }
        }
        bound += runSum - kept;
    }
    return bound;
}

bool IsWon(std::span<const HolderCode> board) {
    unsigned seen = 0;
    for (HolderCode code : board) {
        const HolderFacts& f = Facts(code);
        if (f.count == 0) continue;
        if (!f.uniform) return false;
        const unsigned bit = 1u << (code & 0xF);
        // Catches a colour split over two uniform holders, such as 0x0011 twice. Whether a holder
        // is full is not tested.
        if (seen & bit) return false;
        seen |= bit;
    }
    return true;
}

}  // namespace solver
