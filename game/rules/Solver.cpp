#include "game/rules/Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "game/rules/HolderCode.h"
#include "game/rules/StateTable.h"

namespace solver {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

// What the search remembers per stored board (8 bytes): the board it was reached from and
// the move, as positions in that board's canonical order. The move straight back leads to
// the parent, which the table already holds at a lower depth, so it needs no mark of its own.
struct Node {
    std::uint32_t parent = kNoParent;
    std::uint16_t g : 15 = 0;
    std::uint16_t expanded : 1 = 0;
    std::uint8_t from = 0, to = 0;
};
static_assert(sizeof(Node) == 8);

// The nodes grow by a quarter at a time rather than doubling: what the memory budget
// counts is what is reserved, and a doubled vector is up to half empty.
void Append(std::vector<Node>& nodes, const Node& node) {
    if (nodes.size() == nodes.capacity()) nodes.reserve(nodes.size() + nodes.size() / 4 + 1024);
    nodes.push_back(node);
}

// g is the move count at the time of the push; once the node has a smaller one, the entry is
// stale.
struct Entry {
    std::uint32_t id;
    std::uint16_t g;
};

// Buckets of open boards by priority; within a bucket the newest comes first, which favours
// deeper boards among equals.
class OpenList {
public:
    void Push(int f, Entry e) {
        if (f >= static_cast<int>(buckets_.size())) buckets_.resize(f + 1);
        std::vector<Entry>& bucket = buckets_[f];
        const size_t capacity = bucket.capacity();
        bucket.push_back(e);
        bytes_ += (bucket.capacity() - capacity) * sizeof(Entry);
        lowest_ = std::min(lowest_, f);
        ++size_;
    }
    /// Memory the buckets hold.
    size_t Bytes() const { return bytes_; }
    /// The next entry and its priority. A bucket left behind gives its memory back: the
    /// search rarely goes below the priority it has reached.
    bool Pop(Entry& e, int& f) {
        if (size_ == 0) return false;
        while (buckets_[lowest_].empty()) {
            bytes_ -= buckets_[lowest_].capacity() * sizeof(Entry);
            std::vector<Entry>().swap(buckets_[lowest_]);
            ++lowest_;
        }
        f = lowest_;
        e = buckets_[lowest_].back();
        buckets_[lowest_].pop_back();
        --size_;
        return true;
    }

private:
    std::vector<std::vector<Entry>> buckets_;
    int lowest_ = 0;
    size_t size_ = 0;
    size_t bytes_ = 0;
};

// Turns the canonical path back into moves between the level's own holders: each step names
// canonical positions, so the real board is sorted alongside to map positions to holders.
std::vector<Move> ToLevelMoves(const Level& level, const std::vector<Node>& nodes,
                               std::uint32_t goal, int capacity) {
    std::vector<std::uint32_t> path;
    // The start has no parent and is left out, so the path holds one board per move.
    for (std::uint32_t id = goal; nodes[id].parent != kNoParent; id = nodes[id].parent)
        path.push_back(id);
    std::reverse(path.begin(), path.end());
    std::vector<HolderCode> real = Encode(level, capacity);
    std::vector<int> order(real.size());
    std::vector<Move> moves;
    moves.reserve(path.size());
    for (std::uint32_t id : path) {
        for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
        // This must give the same order as Canonicalise. Codes 9, 0, 5 give the order 1, 2, 0, so
        // canonical position 0 means holder 1.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return real[a] < real[b]; });
        const Move move{order[nodes[id].from], order[nodes[id].to]};
        const int ball = Facts(real[move.from]).top;
        real[move.from] = WithoutTop(real[move.from]);
        real[move.to] = WithOnTop(real[move.to], ball);
        moves.push_back(move);
    }
    return moves;
}

}  // namespace

SolveResult Solve(const Level& level, int capacity, SolverLimits limits) {
    std::vector<HolderCode> start = Encode(level, capacity);
    Canonicalise(start);
    const int holders = static_cast<int>(start.size());
    const double weight = std::max(1.0, limits.weight);
    const auto priority = [weight](int g, int h) {
        return weight == 1.0 ? g + h : g + static_cast<int>(std::lround(weight * h));
    };

    SolveResult result;
    StateTable table(holders);
    std::vector<Node> nodes;
    OpenList open;
    table.FindOrAdd(start);
    Append(nodes, {});
    open.Push(priority(0, MovesLeftBound(start)), {0, 0});

    // Partial expansion: a board popped at priority f stores only the children whose own
    // priority is f (with a bound that never changes by more than one a move, no child is
    // below it) and goes back into the open list at the lowest priority of the children it
    // held back. Children the search would never reach before the goal are then never stored:
    // most of what a plain search keeps, and the boards a budget of memory is spent on.
    std::vector<HolderCode> board(holders), child(holders);
    Entry e{};
    int f = 0;
    while (open.Pop(e, f)) {
        Node& node = nodes[e.id];
        if (node.expanded || node.g != e.g) continue;  // a stale copy of a board reached again
        const auto span = table.Board(e.id);
        std::copy(span.begin(), span.end(), board.begin());
        if (IsWon(board)) {
            node.expanded = true;
            result.verdict = Verdict::Solvable;
            result.moves = ToLevelMoves(level, nodes, e.id, capacity);
            result.statesStored = table.Size();
            if (!ReplayWins(level, result.moves, capacity))
                throw std::logic_error("solver: a solution failed its replay");
            return result;
        }
        ++result.statesExpanded;
        const bool stopped = (result.statesExpanded & 1023u) == 0 && limits.stop.stop_requested();
        const bool full =
            limits.maxBytes != 0 &&
            table.Bytes() + nodes.capacity() * sizeof(Node) + open.Bytes() >= limits.maxBytes;
        if (stopped || full || (limits.maxStates != 0 && table.Size() >= limits.maxStates)) {
            result.statesStored = table.Size();
            return result;
        }
        const std::uint32_t parent = e.id;
        const int g = e.g + 1;
        int heldBack = std::numeric_limits<int>::max();
        const BoundAfterMove bounds(board);
        ForEachMove(board, capacity, true, [&](int i, int j) {
            const int ball = Facts(board[i]).top;
            const HolderCode afterI = WithoutTop(board[i]), afterJ = WithOnTop(board[j], ball);
            const int childF = priority(g, bounds.After(i, afterI, j, afterJ));
            if (childF > f) {
                heldBack = std::min(heldBack, childF);
                return;
            }
            std::copy(board.begin(), board.end(), child.begin());
            child[i] = afterI;
            child[j] = afterJ;
            Node link;
            link.parent = parent;
            link.g = static_cast<std::uint16_t>(g);
            link.from = static_cast<std::uint8_t>(i);
            link.to = static_cast<std::uint8_t>(j);
            Canonicalise(child);
            const auto [id, added] = table.FindOrAdd(child);
            if (added) {
                Append(nodes, link);
            } else if (g < nodes[id].g) {
                nodes[id] = link;  // a shorter way to a known board: search it again from here
            } else {
                return;
            }
            open.Push(childF, {id, static_cast<std::uint16_t>(g)});
        });
        // `node` may have moved as children were stored.
        if (heldBack == std::numeric_limits<int>::max())
            nodes[parent].expanded = true;
        else
            open.Push(heldBack, {parent, static_cast<std::uint16_t>(e.g)});
    }
    result.verdict = Verdict::Unsolvable;
    result.statesStored = table.Size();
    return result;
}

SolveResult Solve(const Board& board, SolverLimits limits) {
    return Solve(Level{0, board.Columns()}, board.Capacity(), limits);
}

Advice Advise(const Board& board, std::size_t maxStates, std::stop_token stop,
              std::size_t maxBytes) {
    const SolveResult r =
        Solve(board, {.weight = 1.0, .maxStates = maxStates, .maxBytes = maxBytes, .stop = stop});
    Advice advice;
    advice.verdict = r.verdict;
    if (r.solvable()) {
        advice.movesLeft = static_cast<int>(r.moves.size());
        if (!r.moves.empty()) advice.next = r.moves.front();
    }
    return advice;
}

}  // namespace solver
