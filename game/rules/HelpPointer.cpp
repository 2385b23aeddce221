#include "game/rules/HelpPointer.h"

namespace help {

Target Choose(const Board& board, const solver::Advice* advice, bool teaching) {
    // Without a proven way on there is nothing the pointer could honestly show; a board
    // that cannot be sorted has its own notice.
    if (!advice || advice->verdict != solver::Verdict::Solvable || !advice->next ||
        board.IsSorted())
        return {};
    if (!teaching) return {Target::Kind::HintBooster, -1};

    const solver::Move next = *advice->next;
    const auto inside = [&board](int holder) { return holder >= 0 && holder < board.Count(); };
    if (!inside(next.from) || !inside(next.to)) return {};
    const std::optional<int> lifted = board.Selected();
    if (!lifted) return {Target::Kind::Holder, next.from};
    if (*lifted == next.from) return {Target::Kind::Holder, next.to};
    // Another ball is lifted. A tap on the move's holder lifts its ball instead, unless that
    // holder would take the lifted one: then the lifted ball is put back first.
    if (board.CanMove({*lifted, next.from})) return {Target::Kind::Holder, *lifted};
    return {Target::Kind::Holder, next.from};
}

}  // namespace help
