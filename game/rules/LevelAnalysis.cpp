/*
 * Grades a level by storing each reachable board once as a breadth-first graph and then reading
 * that graph backwards. The forward pass fills the table, parents, depths and move lists, all
 * indexed by board id; the backward pass spreads winnability from the sorted boards; a last walk
 * along the parent links counts the moves that leave the winnable set. Returning early leaves
 * `complete` false and the other measures at their defaults.
 */
#include "game/rules/LevelAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/rules/HolderCode.h"
#include "game/rules/StateTable.h"

namespace solver {

LevelMeasures Analyse(const Level& level, int capacity, std::size_t maxStates,
                      std::stop_token stop) {
    std::vector<HolderCode> start = Encode(level, capacity);
    Canonicalise(start);
    const int holders = static_cast<int>(start.size());

    LevelMeasures m;
    StateTable table(holders);
    table.FindOrAdd(start);
    // Boards get their ids in breadth-first order, so the table order is the queue and the
    // successor lists can be laid out one board after another.
    std::vector<std::uint32_t> parent{0xFFFFFFFFu}, edgeStart, edges;
    std::vector<std::uint16_t> depth{0};
    std::vector<std::uint8_t> won;
    std::uint32_t goal = 0xFFFFFFFFu;
    std::vector<HolderCode> board(holders), child(holders);

    for (std::uint32_t id = 0; id < table.Size(); ++id) {
        // Checked once per board taken, so the table can overshoot the limit by one board's
        // children, while a space of exactly `maxStates` boards still completes.
        if (maxStates != 0 && table.Size() > maxStates) return m;
        if ((id & 1023u) == 0 && stop.stop_requested()) return m;
        const auto span = table.Board(id);
        std::copy(span.begin(), span.end(), board.begin());
        edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        won.push_back(IsWon(board) ? 1 : 0);
        if (won.back()) {
            // Ids rise with depth, so the first sorted board met is also one of the nearest to the
            // start.
            if (goal == 0xFFFFFFFFu) goal = id;
            continue;  // the level ends on the first sorted board
        }
        ForEachMove(board, capacity, false, [&](int i, int j) {
            std::copy(board.begin(), board.end(), child.begin());
            const int ball = Facts(board[i]).top;
            child[i] = WithoutTop(board[i]);
            child[j] = WithOnTop(board[j], ball);
            Canonicalise(child);
            const auto [next, added] = table.FindOrAdd(child);
            if (added) {
                parent.push_back(id);
                depth.push_back(static_cast<std::uint16_t>(depth[id] + 1));
            }
            edges.push_back(next);
        });
    }
    // Closing entry: the moves of board id are edges[edgeStart[id]] up to edgeStart[id + 1], which
    // the last board needs too.
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
    const size_t n = table.Size();
    m.complete = true;
    m.reachable = n;
    if (goal == 0xFFFFFFFFu) return m;
    m.solvable = true;
    m.shortest = depth[goal];

    // Winnable boards: the sorted ones and everything that has a move to a winnable board,
    // found by walking the moves backwards from the sorted boards.
    std::vector<std::uint32_t> inStart(n + 1, 0), inEdges(edges.size());
    // Counts shifted by one become start offsets once summed: boards entered by 2, 0 and 1 moves
    // give 0, 2, 2, 3.
    for (std::uint32_t to : edges) ++inStart[to + 1];
    for (size_t k = 0; k < n; ++k) inStart[k + 1] += inStart[k];
    std::vector<std::uint32_t> fill(inStart.begin(), inStart.end() - 1);
    for (std::uint32_t from = 0; from < n; ++from)
        for (std::uint32_t e = edgeStart[from]; e < edgeStart[from + 1]; ++e)
            inEdges[fill[edges[e]]++] = from;
    std::vector<std::uint8_t> winnable(won.begin(), won.end());
    std::vector<std::uint32_t> queue;
    for (std::uint32_t id = 0; id < n; ++id)
        if (won[id]) queue.push_back(id);
    for (size_t q = 0; q < queue.size(); ++q)
        for (std::uint32_t e = inStart[queue[q]]; e < inStart[queue[q] + 1]; ++e)
            if (!winnable[inEdges[e]]) {
                // Marked before it is queued, so a board enters once and the queue's final length
                // is the number of winnable boards.
                winnable[inEdges[e]] = 1;
                queue.push_back(inEdges[e]);
            }
    m.winnable = queue.size();

    // Starts at the goal's parent because a sorted board has no moves listed; when the start is
    // already sorted the loop does not run.
    for (std::uint32_t id = parent[goal]; id != 0xFFFFFFFFu; id = parent[id]) {
        int dead = 0;
        for (std::uint32_t e = edgeStart[id]; e < edgeStart[id + 1]; ++e)
            if (!winnable[edges[e]]) ++dead;
        m.trapMoves += dead;
        if (dead > 0) ++m.trapSteps;
    }
    return m;
}

}  // namespace solver
