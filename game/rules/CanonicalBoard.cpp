/*
 * Turns a board into one representative arrangement and writes it as text. Arrange checks the ids,
 * sets the empty holders aside and hands the rest to a Speller, whose backtracking search returns
 * an order of holder indices. It then renames the colours along that order, just as the search did
 * while spelling. Key only transcribes, so its text is comparable between boards once Arrange has
 * produced them.
 */
#include "game/rules/CanonicalBoard.h"

#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace canonical {

namespace {

// Counts calls of Search over the whole board, not depth. A board of n holders has its first full
// order after n + 1 calls, so below 65536 holders the limit cuts off improvements, not the first
// answer.
constexpr int kMaxSteps = 1 << 16;

// Finds the smallest spelling by placing holders one at a time: the holder spelt smallest
// must come next, so only holders that tie for the smallest spelling are tried at each step.
class Speller {
public:
    explicit Speller(std::vector<std::vector<int>> holders) : holders_(std::move(holders)) {
        used_.assign(holders_.size(), false);
        order_.reserve(holders_.size());
        names_.fill(-1);
    }

    /// Holder indices in the smallest order found.
    std::vector<size_t> SmallestOrder() {
        std::string spelt;
        Search(spelt, 0);
        return bestOrder_;
    }

private:
    using Names = std::array<int, kBallLookCount>;

    std::string Spell(size_t holder, int next) const {
        Names names = names_;
        std::string out;
        for (int id : holders_[holder]) {
            if (names[id] < 0) names[id] = next++;
            out += static_cast<char>('a' + names[id]);
        }
        // The bar sorts after the letters, so of two holders with the same start the longer comes
        // first: abc| is smaller than ab|. It also keeps one spelling from being the start of
        // another.
        return out + '|';
    }

    void Search(std::string& spelt, int next) {
        if (++steps_ > kMaxSteps) return;
        if (order_.size() == holders_.size()) {
            if (best_.empty() || spelt < best_) best_ = spelt, bestOrder_ = order_;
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
        // Tied holders read alike now but may name different colours, which changes what follows.
        // {0,0,1,1} and {2,2,3,3} both spell aabb| at first, and the choice decides whether 0 or 2
        // is the a in later holders.
        for (size_t h : ties) {
            const Names names = names_;
            int after = next;
            for (int id : holders_[h])
                if (names_[id] < 0) names_[id] = after++;
            used_[h] = true;
            order_.push_back(h);
            Search(spelt, after);
            order_.pop_back();
            used_[h] = false;
            names_ = names;
        }
        spelt.resize(length);
    }

    std::vector<std::vector<int>> holders_;
    std::vector<bool> used_;
    std::vector<size_t> order_;
    Names names_;
    std::string best_;
    std::vector<size_t> bestOrder_;
    int steps_ = 0;
};

}  // namespace

Level Arrange(const Level& level) {
    std::vector<std::vector<int>> holders;
    int empty = 0;
    for (const LevelColumn& column : level.map) {
        for (int id : column)
            if (id < 0 || id >= kBallLookCount)
                throw std::invalid_argument("group id " + std::to_string(id) +
                                            " is not a colour the game can show");
        if (column.values.empty())
            ++empty;
        else
            holders.push_back(column.values);
    }
    // With columns {5,3} and {3,3} the spellings are ab| and aa|, so the second goes first and 3
    // becomes 0; the other then reads ba|. The result is {0,0}, {1,0}, and Key gives aa|ba|0.
    const std::vector<size_t> order = Speller(holders).SmallestOrder();
    Level arranged{.no = level.no, .map = {}};
    std::array<int, kBallLookCount> names;
    names.fill(-1);
    int next = 0;
    for (size_t h : order) {
        LevelColumn column;
        for (int id : holders[h]) {
            if (names[id] < 0) names[id] = next++;
            column.values.push_back(names[id]);
        }
        arranged.map.push_back(std::move(column));
    }
    arranged.map.resize(arranged.map.size() + empty);
    return arranged;
}

std::string Key(const Level& arranged) {
    std::string key;
    int empty = 0;
    for (const LevelColumn& column : arranged.map) {
        if (column.values.empty()) {
            ++empty;
            continue;
        }
        for (int id : column) key += static_cast<char>('a' + id);
        key += '|';
    }
    return key + std::to_string(empty);
}

}  // namespace canonical
