/*
 * Keeps a draft board within its ball counts while it is put together, then judges it. Place and
 * TakeTop edit the tubes, and Left works out what a colour still lacks from the tubes themselves,
 * so no separate tally has to be kept in step. Prove runs the solver on a complete, unsorted draft
 * and grades it if it can be solved; Headline and Detail put the resulting Proof into words.
 */
#include "game/rules/BoardMaker.h"

#include <algorithm>
#include <cstdio>

#include "game/rules/Deal.h"
#include "game/rules/Difficulty.h"
#include "game/rules/Solver.h"

namespace maker {

Draft::Draft(int colours, int empties)
    : colours_(std::clamp(colours, kMinColours, kMaxColours)),
      empties_(std::clamp(empties, 0, kMaxEmpties)) {
    // Tubes() reads the clamped counts, so Draft(20, -1) gets 12 colours, no empties and 12 tubes.
    board_.map.resize(static_cast<std::size_t>(Tubes()));
}

Draft Draft::Dealt(std::uint64_t seed, int colours, int empties) {
    Draft draft(colours, empties);
    // Deals with the clamped counts, not the arguments, so the board agrees with the draft's own
    // numbers.
    draft.board_ = deal::DealLevel(seed, draft.colours_, draft.empties_);
    return draft;
}

int Draft::Left(int colour) const {
    // An unknown colour has 0 balls left, which is also how Place comes to refuse it.
    if (colour < 0 || colour >= colours_) return 0;
    int placed = 0;
    for (const LevelColumn& column : board_.map)
        placed += static_cast<int>(std::count(column.begin(), column.end(), colour));
    return kHolderCapacity - placed;
}

int Draft::BallsLeft() const {
    int left = 0;
    for (int c = 0; c < colours_; ++c) left += Left(c);
    return left;
}

bool Draft::Place(int tube, int colour) {
    if (tube < 0 || tube >= Tubes() || Left(colour) <= 0) return false;
    LevelColumn& column = board_.map[static_cast<std::size_t>(tube)];
    if (static_cast<int>(column.values.size()) >= kHolderCapacity) return false;
    column.values.push_back(colour);
    return true;
}

bool Draft::TakeTop(int tube) {
    if (tube < 0 || tube >= Tubes()) return false;
    LevelColumn& column = board_.map[static_cast<std::size_t>(tube)];
    if (column.values.empty()) return false;
    // The ball's colour can be placed again at once, since Left counts the board afresh.
    column.values.pop_back();
    return true;
}

namespace {

// Stricter than Board::IsSorted, as a tube must also be full. A full tube of one colour uses up
// all the balls a draft has of it, so no search for the same colour in a second tube is needed.
bool IsSorted(const Level& level) {
    for (const LevelColumn& column : level.map) {
        if (column.values.empty()) continue;
        if (static_cast<int>(column.values.size()) != kHolderCapacity) return false;
        if (std::any_of(column.begin(), column.end(),
                        [&](int id) { return id != column.values.front(); }))
            return false;
    }
    return true;
}

}  // namespace

Proof Prove(const Draft& draft, const Budget& budget) {
    Proof proof;
    // The default verdict, Unfinished, is the answer for a draft with balls still to place.
    if (!draft.Complete()) return proof;
    const Level& board = draft.Board();
    if (IsSorted(board)) {
        proof.verdict = Verdict::Sorted;
        return proof;
    }
    const solver::SolveResult r = solver::Solve(board, kHolderCapacity,
                                                {.weight = 1.0,
                                                 .maxStates = budget.maxStates,
                                                 .maxBytes = budget.maxBytes,
                                                 .stop = budget.stop});
    // Set before the verdict is looked at, so unsolvable and too large boards report their count
    // too.
    proof.states = r.statesStored;
    switch (r.verdict) {
        case solver::Verdict::Unsolvable:
            proof.verdict = Verdict::Unsolvable;
            return proof;
        case solver::Verdict::GaveUp:
            proof.verdict = Verdict::TooLarge;
            return proof;
        case solver::Verdict::Solvable:
            break;
    }
    proof.verdict = Verdict::Solvable;
    proof.shortest = static_cast<int>(r.moves.size());
    const difficulty::Grade grade = difficulty::GradeLevel(board, budget.gradeStates, budget.stop);
    // Grading has its own limit on boards. When it does not finish, the verdict stays Solvable and
    // only the difficulty is left empty, which Detail words differently.
    if (grade.measures.complete && grade.measures.solvable) proof.difficulty = grade.score;
    return proof;
}

// The proof does not hold the number of balls missing, so the caller passes it from the same
// draft; it is used only for Unfinished, where 1 gives "PLACE 1 MORE BALL".
std::string Headline(const Proof& proof, int ballsLeft) {
    switch (proof.verdict) {
        case Verdict::Unfinished:
            return "PLACE " + std::to_string(ballsLeft) +
                   (ballsLeft == 1 ? " MORE BALL" : " MORE BALLS");
        case Verdict::Sorted:
            return "ALREADY SORTED";
        case Verdict::Solvable:
            return "SOLVABLE IN " + std::to_string(proof.shortest) +
                   (proof.shortest == 1 ? " MOVE" : " MOVES");
        case Verdict::Unsolvable:
            return "NOT SOLVABLE";
        case Verdict::TooLarge:
            return "TOO LARGE TO DECIDE";
    }
    return {};
}

std::string Detail(const Proof& proof) {
    switch (proof.verdict) {
        case Verdict::Unfinished:
            return "Tap a colour, then a tube to drop its ball in.";
        case Verdict::Sorted:
            return "Mix the balls: every tube is one colour.";
        case Verdict::Solvable:
            if (proof.difficulty) {
                char score[32];
                // One decimal is kept, so 41.94 reads 41.9, and the size passed keeps the text
                // within the buffer.
                std::snprintf(score, sizeof score, "%.1f", *proof.difficulty);
                return std::string("Difficulty ") + score + ", as the levels are graded.";
            }
            return "Too many boards to grade its difficulty.";
        case Verdict::Unsolvable:
            return "No sequence of moves sorts it. Change a ball or add a tube.";
        case Verdict::TooLarge:
            return "The solver's budget ran out first. Try fewer colours or more tubes.";
    }
    return {};
}

}  // namespace maker
