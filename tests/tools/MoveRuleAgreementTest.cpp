// The solver works on packed holders with a move generator and a win test of its own, for
// speed. They must be the board's move rule and completion test to the letter: checked here
// on a table of small boards and on every shipped start and boards played out from it. The
// bound the search works out for each child from its parent is checked on the same boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/HolderCode.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"
#include "game/rules/StateTable.h"
#include "tools/SolverReference.h"

namespace {

using Columns = std::vector<LevelColumn>;
using Key = std::vector<std::vector<int>>;

Key Sorted(const Columns& columns) {
    Key key;
    for (const LevelColumn& c : columns) key.push_back(c.values);
    std::sort(key.begin(), key.end());
    return key;
}

LevelColumn Decode(solver::HolderCode code) {
    LevelColumn column;
    for (int k = 0; k < 4 && ((code >> (4 * k)) & 0xF) != 0; ++k)
        column.values.push_back(((code >> (4 * k)) & 0xF) - 1);
    return column;
}

// The boards one move leads to, holders sorted, by the board's own rule.
std::set<Key> ByTheRule(const Board& board) {
    std::set<Key> out;
    for (int i = 0; i < board.Count(); ++i)
        for (int j = 0; j < board.Count(); ++j)
            if (i != j && board.CanMove({i, j})) {
                Board next = board;
                next.Move({i, j});
                out.insert(Sorted(next.Columns()));
            }
    return out;
}

// The same by the solver's generator, every move it would try without its pruning.
std::set<Key> ByTheSolver(const Board& board) {
    std::vector<solver::HolderCode> codes =
        solver::Encode(Level{0, board.Columns()}, board.Capacity());
    solver::Canonicalise(codes);
    std::set<Key> out;
    const solver::BoundAfterMove bounds(codes);
    EXPECT_EQ(bounds.Bound(), solver::MovesLeftBound(codes));
    solver::ForEachMove(codes, board.Capacity(), false, [&](int i, int j) {
        std::vector<solver::HolderCode> child = codes;
        const int ball = solver::Facts(codes[i]).top;
        child[i] = solver::WithoutTop(codes[i]);
        child[j] = solver::WithOnTop(codes[j], ball);
        // The search's bound of a child, worked out from the parent, is the child's own.
        EXPECT_EQ(bounds.After(i, child[i], j, child[j]), solver::MovesLeftBound(child));
        Columns columns;
        for (solver::HolderCode c : child) columns.push_back(Decode(c));
        out.insert(Sorted(columns));
    });
    return out;
}

void ExpectAgreement(const Board& board, const std::string& where) {
    EXPECT_EQ(ByTheSolver(board), ByTheRule(board)) << where;
    const auto codes = solver::Encode(Level{0, board.Columns()}, board.Capacity());
    EXPECT_EQ(solver::IsWon(codes), board.IsSorted()) << where;
}

TEST(MoveRuleAgreement, OnATableOfSmallBoards) {
    const struct {
        const char* name;
        std::vector<std::vector<int>> columns;
        int capacity;
    } cases[] = {
        {"EmptyTargets", {{0, 1}, {}, {}}, 4},
        {"SameColourTopWithRoom", {{0, 1}, {2, 1}, {1}}, 3},
        {"SameColourTopButFull", {{0, 1}, {2, 1, 1}}, 3},
        {"CapacityOne", {{0}, {1}, {}}, 1},
        {"EqualHolders", {{0, 1}, {0, 1}, {1, 0}, {}}, 2},
        {"SortedButSplit", {{0, 0}, {0, 0}, {}}, 4},
        {"SortedHalfFull", {{0, 0}, {1}, {}}, 4},
        {"OneColourTwoHolders", {{1, 1, 1}, {1}}, 4},
        {"NoMove", {{0, 1, 0, 1}, {1, 0, 1, 0}}, 4},
    };
    for (const auto& c : cases)
        ExpectAgreement(Board(solverref::MakeLevel(c.columns).map, c.capacity), c.name);
}

TEST(MoveRuleAgreement, OnEveryShippedStartAndBoardsPlayedFromIt) {
    std::uint32_t seed = 7;
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        for (size_t l = 0; l < group.levels.size(); ++l) {
            Board board(group.levels[l]);
            const std::string where = file.name + " levels[" + std::to_string(l) + "]";
            // Along a walk of legal moves, with the extra holder halfway.
            for (int step = 0; step < 24; ++step) {
                ExpectAgreement(board, where + " after " + std::to_string(step) + " moves");
                if (step == 12) board.AddEmptyHolder();
                std::vector<solver::Move> legal;
                for (int i = 0; i < board.Count(); ++i)
                    for (int j = 0; j < board.Count(); ++j)
                        if (i != j && board.CanMove({i, j})) legal.push_back({i, j});
                if (legal.empty()) break;
                seed = seed * 1664525u + 1013904223u;
                board.Move(legal[(seed >> 8) % legal.size()]);
            }
        }
    }
}

}  // namespace
