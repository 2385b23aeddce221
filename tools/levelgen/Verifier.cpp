/*
 * Checks level files by solving every level again and comparing the levels by a canonical key.
 * VerifyLevelTexts parses each file in turn, passes its levels through LevelProblems, then looks
 * up each CanonicalKey in one map that lasts for the whole call, so repeats show across files as
 * well as within one. Problems are gathered as text, so a bad level does not stop the rest.
 */
#include "tools/levelgen/Verifier.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "game/rules/CanonicalBoard.h"
#include "game/rules/LevelFile.h"
#include "game/rules/Solver.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

std::string CanonicalKey(const Level& level) {
    for (const LevelColumn& column : level.map) {
        // An empty holder passes, since all_of is true when there are no balls.
        const bool known = std::all_of(column.begin(), column.end(),
                                       [](int id) { return id >= 0 && id < kBallLookCount; });
        if (!known) {
            // Not a level the game could show; spelt as it stands so that it still has a key.
            std::string key = "?";
            // Holder order and colours stay as stored, so these keys match only for identical
            // maps: {{0, -1}, {}} becomes "?0,-1,||".
            for (const LevelColumn& c : level.map) {
                for (int id : c) key += std::to_string(id) + ',';
                key += '|';
            }
            return key;
        }
    }
    return canonical::Key(canonical::Arrange(level));
}

std::vector<std::string> LevelProblems(const Level& level, std::size_t* proofStates) {
    std::vector<std::string> problems;
    if (!IsFairDeal(level))
        problems.push_back(
            "not a fair deal (a colour without exactly four balls, or a holder "
            "that starts completed)");
    // Solved even when the deal is unfair, so both problems can show in one pass. Solvability is
    // tested before the move list, so an empty list below means no move is needed.
    const solver::SolveResult proof =
        solver::Solve(level, kHolderCapacity, {.weight = kProofWeight});
    if (proofStates) *proofStates = proof.statesStored;
    if (!proof.solvable())
        problems.push_back("unsolvable without an extra holder");
    else if (proof.moves.empty())
        problems.push_back("already sorted at the start");
    return problems;
}

std::vector<FileReport> VerifyLevelTexts(const std::vector<LevelText>& files) {
    std::vector<FileReport> reports;
    std::map<std::string, std::string> seen;  // canonical key -> where it first appeared
    for (const LevelText& file : files) {
        FileReport report;
        report.name = file.name;
        LevelGroup group;
        try {
            group = ParseLevelGroup(file.text, file.name);
        } catch (const LevelFileError& e) {
            // The report goes out with levels still 0, and the file adds nothing to the duplicate
            // search.
            report.problems.push_back(e.what());
            reports.push_back(std::move(report));
            continue;
        }
        report.levels = static_cast<int>(group.levels.size());
        for (size_t i = 0; i < group.levels.size(); ++i) {
            const std::string where = file.name + ": levels[" + std::to_string(i) + "]";
            std::size_t states = 0;
            for (const std::string& p : LevelProblems(group.levels[i], &states))
                report.problems.push_back(where + ": " + p);
            report.hardestProof = std::max(report.hardestProof, states);
            // emplace leaves an existing entry alone, so a third copy is also reported against the
            // first place.
            const auto [it, added] = seen.emplace(CanonicalKey(group.levels[i]), where);
            if (!added)
                report.problems.push_back(where + ": duplicate of " + it->second +
                                          " (up to holder order and colours)");
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace levelgen
