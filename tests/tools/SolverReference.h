#pragma once
// The slow, obvious answers the solver is checked against, and the deals the checks use.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "game/rules/Level.h"
#include "game/rules/MoveRule.h"

namespace solverref {

inline Level MakeLevel(std::vector<std::vector<int>> columns) {
    Level level;
    for (auto& c : columns) level.map.push_back(LevelColumn{std::move(c)});
    return level;
}

// Plain breadth-first search over every move the rule allows, with no pruning and no packing:
// the slow, obvious answer the solver and the analysis must agree with.
struct Reference {
    bool solvable = false;
    int shortest = -1;
    size_t reachable = 0;
    size_t winnable = 0;
    /// Every reachable board (holders sorted) with the moves it is from a win, -1 for none.
    std::vector<std::pair<std::vector<LevelColumn>, int>> toWin;
};

inline Reference ExploreByHand(const Level& level, int capacity) {
    using Board = std::vector<LevelColumn>;
    const auto key = [](Board b) {
        std::sort(b.begin(), b.end(),
                  [](const auto& x, const auto& y) { return x.values < y.values; });
        return b;
    };
    const auto less = [](const Board& a, const Board& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](const auto& x, const auto& y) { return x.values < y.values; });
    };
    std::map<Board, int, decltype(less)> depth(less);
    std::map<Board, std::vector<Board>, decltype(less)> next(less);
    std::vector<Board> queue{key(level.map)};
    depth[queue[0]] = 0;
    Reference r;
    for (size_t q = 0; q < queue.size(); ++q) {
        const Board board = queue[q];
        if (solver::IsSorted(board)) {
            if (!r.solvable) r.shortest = depth[board];
            r.solvable = true;
            continue;
        }
        for (int i = 0; i < static_cast<int>(board.size()); ++i)
            for (int j = 0; j < static_cast<int>(board.size()); ++j) {
                if (!solver::CanMove(board, {i, j}, capacity)) continue;
                Board child = board;
                child[j].values.push_back(child[i].values.back());
                child[i].values.pop_back();
                child = key(child);
                next[board].push_back(child);
                if (depth.emplace(child, depth[board] + 1).second) queue.push_back(child);
            }
    }
    r.reachable = queue.size();
    std::map<Board, bool, decltype(less)> wins(less);
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) wins[*it] = solver::IsSorted(*it);
    for (bool changed = true; changed;) {
        changed = false;
        for (const Board& b : queue)
            if (!wins[b])
                for (const Board& c : next[b])
                    if (wins[c]) {
                        wins[b] = changed = true;
                        break;
                    }
    }
    for (const auto& [b, w] : wins) r.winnable += w;
    // Moves to a win: breadth first from the sorted boards, backwards over the moves found.
    std::map<Board, std::vector<const Board*>, decltype(less)> prev(less);
    for (const Board& b : queue)
        for (const Board& c : next[b]) prev[c].push_back(&b);
    std::map<Board, int, decltype(less)> toWin(less);
    std::vector<const Board*> wave;
    for (const Board& b : queue) {
        const bool sorted = solver::IsSorted(b);
        toWin[b] = sorted ? 0 : -1;
        if (sorted) wave.push_back(&b);
    }
    for (size_t w = 0; w < wave.size(); ++w)
        for (const Board* p : prev[*wave[w]])
            if (toWin[*p] < 0) {
                toWin[*p] = toWin[*wave[w]] + 1;
                wave.push_back(p);
            }
    for (const auto& [b, d] : toWin) r.toWin.emplace_back(b, d);
    return r;
}

// A deal of `colours` colours with `perColour` balls each into full holders plus empty ones.
inline Level Deal(std::uint32_t seed, int colours, int perColour, int empties) {
    std::vector<int> balls;
    for (int c = 0; c < colours; ++c) balls.insert(balls.end(), perColour, c);
    for (size_t i = balls.size(); i > 1; --i) {
        // Unsigned arithmetic wraps, so a seed gives the same deal everywhere. The shift drops the
        // low bits, which repeat quickly in a generator of this kind.
        seed = seed * 1664525u + 1013904223u;
        std::swap(balls[i - 1], balls[(seed >> 8) % i]);
    }
    std::vector<std::vector<int>> columns;
    for (int h = 0; h < colours; ++h)
        columns.emplace_back(balls.begin() + h * perColour, balls.begin() + (h + 1) * perColour);
    // Appends the empty holders. Nothing here makes sure that the deal can be won.
    columns.resize(colours + empties);
    return MakeLevel(columns);
}

}  // namespace solverref
