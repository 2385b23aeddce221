/*
 * Searches the board and, while it is proven unsolvable, takes back the newest drop and searches
 * again, so the take-backs end up in front of the solution. The budgets apply to each search
 * afresh, not to the whole loop.
 */
#include "game/rules/Way.h"

#include <utility>

namespace solver {

Way FindWay(Board board, std::stop_token stop, std::size_t maxStates, std::size_t maxBytes) {
    Way way;
    for (;;) {
        const SolveResult r = Solve(
            board, {.weight = 1.0, .maxStates = maxStates, .maxBytes = maxBytes, .stop = stop});
        // Giving up proves nothing about this board, so going further back could pass one that was
        // still solvable.
        if (r.verdict == Verdict::GaveUp) {
            way.verdict = Verdict::GaveUp;
            way.steps.clear();
            way.takeBacks = 0;
            return way;
        }
        if (r.solvable()) {
            way.verdict = Verdict::Solvable;
            way.steps.insert(way.steps.end(), r.moves.begin(), r.moves.end());
            return way;
        }
        // A proven dead end: one drop further back, if there is one.
        const std::optional<Move> back = board.TakeBack();
        if (!back) {
            way.verdict = Verdict::Unsolvable;
            way.steps.clear();
            way.takeBacks = 0;
            return way;
        }
        way.steps.push_back(*back);
        ++way.takeBacks;
    }
}

}  // namespace solver
