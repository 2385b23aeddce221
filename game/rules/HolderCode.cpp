#include "game/rules/HolderCode.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace solver {

namespace {

std::vector<HolderFacts> BuildFacts() {
    std::vector<HolderFacts> table(1u << 16);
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
        kept[colour] = std::max(kept[colour], f.run - f.returning);
    }
    for (int c = 1; c < 16; ++c) bound += runSum[c] - kept[c];
    return bound;
}

bool IsWon(std::span<const HolderCode> board) {
    unsigned seen = 0;
    for (HolderCode code : board) {
        const HolderFacts& f = Facts(code);
        if (f.count == 0) continue;
        if (!f.uniform) return false;
        const unsigned bit = 1u << (code & 0xF);
        if (seen & bit) return false;
        seen |= bit;
    }
    return true;
}

}  // namespace solver
