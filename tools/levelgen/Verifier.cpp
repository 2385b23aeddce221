#include "tools/levelgen/Verifier.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "game/rules/LevelFile.h"
#include "game/rules/Solver.h"
#include "tools/levelgen/Deal.h"

namespace levelgen {

namespace {

// The key is the smallest spelling of the level: its holders in some order, each spelt bottom
// ball first with its colours renamed 'a', 'b', ... in the order they first appear, each ended
// by '|'. The holder spelt smallest must come first, so only holders that tie for the smallest
// spelling are tried at each step. A board of much symmetry could make the ties many, so the
// search stops after kMaxSteps; its key is then still a spelling of that board (two different
// boards never share a key), only a repeat of it might go unnoticed.
constexpr int kMaxSteps = 1 << 16;

class Speller {
public:
    explicit Speller(std::vector<std::vector<int>> holders) : holders_(std::move(holders)) {
        used_.assign(holders_.size(), false);
        names_.fill(0);
    }

    std::string Smallest() {
        std::string spelt;
        Search(spelt, 'a', 0);
        return best_;
    }

private:
    std::string Spell(size_t holder, char next) const {
        std::array<char, kBallLookCount> names = names_;
        std::string out;
        for (int id : holders_[holder]) {
            if (names[id] == 0) names[id] = next++;
            out += names[id];
        }
        return out + '|';
    }

    void Search(std::string& spelt, char next, size_t placed) {
        if (++steps_ > kMaxSteps) return;
        if (placed == holders_.size()) {
            if (best_.empty() || spelt < best_) best_ = spelt;
            return;
        }
        std::string smallest;
        std::vector<size_t> ties;
        for (size_t h = 0; h < holders_.size(); ++h) {
            if (used_[h]) continue;
            std::string s = Spell(h, next);
            if (ties.empty() || s < smallest) {
                smallest = std::move(s);
                ties = {h};
            } else if (s == smallest) {
                ties.push_back(h);
            }
        }
        const size_t length = spelt.size();
        spelt += smallest;
        if (!best_.empty() && spelt.compare(0, spelt.size(), best_, 0, spelt.size()) > 0) {
            spelt.resize(length);
            return;  // every completion is larger than a spelling already found
        }
        for (size_t h : ties) {
            const std::array<char, kBallLookCount> names = names_;
            char after = next;
            for (int id : holders_[h])
                if (names_[id] == 0) names_[id] = after++;
            used_[h] = true;
            Search(spelt, after, placed + 1);
            used_[h] = false;
            names_ = names;
        }
        spelt.resize(length);
    }

    std::vector<std::vector<int>> holders_;
    std::vector<bool> used_;
    std::array<char, kBallLookCount> names_;
    std::string best_;
    int steps_ = 0;
};

}  // namespace

std::string CanonicalKey(const Level& level) {
    std::vector<std::vector<int>> holders;
    int empty = 0;
    for (const LevelColumn& column : level.map) {
        const bool known = std::all_of(column.begin(), column.end(),
                                       [](int id) { return id >= 0 && id < kBallLookCount; });
        if (!known) {
            // Not a level the game could show; spelt as it stands so that it still has a key.
            std::string key = "?";
            for (const LevelColumn& c : level.map) {
                for (int id : c) key += std::to_string(id) + ',';
                key += '|';
            }
            return key;
        }
        if (column.values.empty())
            ++empty;
        else
            holders.push_back(column.values);
    }
    return Speller(std::move(holders)).Smallest() + std::to_string(empty);
}

std::vector<std::string> LevelProblems(const Level& level, std::size_t* proofStates) {
    std::vector<std::string> problems;
    if (!IsFairDeal(level))
        problems.push_back(
            "not a fair deal (a colour without exactly four balls, or a holder "
            "that starts completed)");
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
