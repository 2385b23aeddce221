/*
 * Drives Board through taps, plain moves, take-backs and redos, and compares its columns, lift and
 * history after them. Columns list balls from bottom to top, so the last number is the ball a tap
 * lifts. A tap that drops a ball records the move; TakeBack reverses the newest record and keeps
 * it for Redo, while Move changes the balls without recording anything. The later tests cover
 * completeness, sorting, added holders and the revision number that marks a change, and end with
 * BoardBalls, which compares the balls alone. Each test builds its own boards, so none depends on
 * another having run.
 */
#include "game/rules/Board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "game/rules/TapCases.h"

namespace {

// The fixture holds nothing; it only lets the test below run once for each entry of the shared tap
// table.
class BoardTapTable : public ::testing::TestWithParam<TapCase> {};

TEST_P(BoardTapTable, AnswersEveryTapByTheMoveRule) {
    const TapCase& c = GetParam();
    Board board(ToColumns(c.start));
    for (int t : c.taps) {
        // The answer that Tap carries out is the one Answer gives beforehand.
        const TapAnswer expected = board.Answer(t);
        EXPECT_EQ(board.Tap(t), expected) << "tap on " << t;
    }
    EXPECT_EQ(board.Columns(), ToColumns(c.after));
    // The table writes -1 where no ball is lifted, so an empty Selected is turned into -1 before
    // comparing.
    EXPECT_EQ(board.Selected().value_or(-1), c.pending);
    EXPECT_EQ(int(board.Drops().size()), c.recorded);
}

// GoogleTest builds the test's name from the case's, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTapTable, ::testing::ValuesIn(TapCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Board, EachTapIsAnsweredWithWhatHappensAndWhere) {
    // An answer names its kind, the holder left and the holder reached, with -1 when only one
    // holder is involved. Tapping holder 1 while the 2 is lifted passes the lift on, because its
    // top ball is a 1; the empty holder 2 later takes the 3.
    Board board(ToColumns({{1, 2}, {1}, {}, {3}}));
    EXPECT_EQ(board.Tap(2), (TapAnswer{TapKind::Nothing, -1, 2}));
    EXPECT_EQ(board.Tap(0), (TapAnswer{TapKind::Select, -1, 0}));
    EXPECT_EQ(board.Tap(1), (TapAnswer{TapKind::MoveSelection, 0, 1}));
    EXPECT_EQ(board.Tap(1), (TapAnswer{TapKind::Deselect, -1, 1}));
    EXPECT_EQ(board.Tap(3), (TapAnswer{TapKind::Select, -1, 3}));
    EXPECT_EQ(board.Tap(2), (TapAnswer{TapKind::Drop, 3, 2}));
    EXPECT_EQ(board.Columns(), ToColumns({{1, 2}, {1}, {3}, {}}));
}

TEST(Board, AHolderItDoesNotHaveIsANothingTapAndAnErrorToMove) {
    Board board(ToColumns({{1}, {}}));
    // Lifting a ball first shows that the taps below, one under the first holder and one past the
    // last, do not put it down.
    board.Tap(0);
    for (int holder : {-1, 2}) {
        EXPECT_EQ(board.Tap(holder).kind, TapKind::Nothing);
        EXPECT_EQ(board.Selected(), 0) << "the lift stays";
    }
    // A missing holder and an empty source are told apart by the type of exception.
    EXPECT_THROW(board.Move({0, 2}), std::out_of_range);
    EXPECT_THROW(board.Move({1, 0}), std::invalid_argument) << "holder 1 is empty";
    EXPECT_THROW(board.IsComplete(5), std::out_of_range);
    EXPECT_EQ(board.Columns(), ToColumns({{1}, {}})) << "a refused move changes nothing";
}

TEST(Board, TakeBackReturnsTheNewestDropsBallInTurn) {
    Board board(ToColumns({{1, 2}, {2}, {1}}));
    board.Tap(0);
    board.Tap(1);  // 2 onto 2
    board.Tap(0);
    board.Tap(2);  // 1 onto 1
    ASSERT_EQ(board.Columns(), ToColumns({{}, {2, 2}, {1, 1}}));
    // TakeBack answers with the move it makes, so the drop from 0 to 2 comes back as 2 to 0.
    // Newest first is needed to rebuild holder 0: its 1 must return before the 2 that lay on top
    // of it.
    EXPECT_EQ(board.TakeBack(), (solver::Move{2, 0}));
    EXPECT_EQ(board.Columns(), ToColumns({{1}, {2, 2}, {1}}));
    EXPECT_EQ(board.TakeBack(), (solver::Move{1, 0}));
    EXPECT_EQ(board.Columns(), ToColumns({{1, 2}, {2}, {1}}));
    EXPECT_EQ(board.TakeBack(), std::nullopt);
    EXPECT_EQ(board.Columns(), ToColumns({{1, 2}, {2}, {1}}));
}

TEST(Board, RedoMakesTheDropsTakenBackAgainUntilANewMoveEndsThem) {
    Board board(ToColumns({{1, 2}, {2}, {1}}));
    const auto dealt = board.Columns();
    board.Tap(0);
    board.Tap(1);  // 2 onto 2
    board.Tap(0);
    board.Tap(2);  // 1 onto 1
    const auto played = board.Columns();
    board.TakeBack();
    board.TakeBack();
    ASSERT_EQ(board.Columns(), dealt);
    // Drops taken back are stacked, with the latest at the end, and Redo takes from that end. The
    // list therefore reads in the opposite order to the one they will be made in.
    EXPECT_EQ(board.Redos(), (std::vector<solver::Move>{{0, 2}, {0, 1}}));

    EXPECT_EQ(board.Redo(), (solver::Move{0, 1})) << "the drop taken back last comes first";
    EXPECT_EQ(board.Redo(), (solver::Move{0, 2}));
    EXPECT_EQ(board.Redo(), std::nullopt);
    EXPECT_EQ(board.Columns(), played);
    EXPECT_EQ(board.Drops(), (std::vector<solver::Move>{{0, 1}, {0, 2}})) << "undone again in turn";
    // Leaves one drop that could be made again, so that each case below has something to end.
    EXPECT_EQ(board.TakeBack(), (solver::Move{2, 0}));

    // A drop or a plain move of another way ends what could be made again.
    struct Case {
        const char* name;
        std::function<void(Board&)> move;
    } cases[] = {{"a drop", [](Board& b) { b.Tap(2), b.Tap(0); }}, {"a move", [](Board& b) {
                                                                        // This puts a 2 on top of a 1: Move does not ask for
                                                                        // matching colours as a tap does.
                                                                        b.Move({1, 0});
                                                                    }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy, since the first would otherwise use up the redo the
        // second needs.
        Board again = board;
        ASSERT_EQ(again.Redos().size(), 1u);
        c.move(again);
        EXPECT_TRUE(again.Redos().empty());
        EXPECT_EQ(again.Redo(), std::nullopt);
    }
}

TEST(Board, MoveKeepsNoDropToTakeBackAndEndsALiftOfEitherHolder) {
    Board board(ToColumns({{1, 2}, {2}, {3}}));
    board.Tap(0);
    board.Move({1, 2});  // a third holder's lift is not touched
    EXPECT_EQ(board.Selected(), 0);
    // Holder 0 is the lifted one and here the destination, which is enough to end the lift. The 2
    // that went by way of holder 2 lands on it, giving 1, 2, 2.
    board.Move({2, 0});
    EXPECT_EQ(board.Selected(), std::nullopt);
    EXPECT_EQ(board.Columns(), ToColumns({{1, 2, 2}, {}, {3}}));
    EXPECT_TRUE(board.Drops().empty());
    EXPECT_EQ(board.TakeBack(), std::nullopt);
}

struct CompleteCase {
    const char* name;
    std::vector<int> column;
    int capacity;
    bool complete;
};

class BoardCompleteCase : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(BoardCompleteCase, IsFullAndOfOneColour) {
    const CompleteCase& c = GetParam();
    // The board has just the one column, so holder 0 is the one under test. Three balls count as
    // full only when the capacity is 3.
    EXPECT_EQ(Board(ToColumns({c.column}), c.capacity).IsComplete(0), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardCompleteCase,
                         ::testing::Values(CompleteCase{"FullOfOneColour", {2, 2, 2, 2}, 4, true},
                                           CompleteCase{"OneColourNotFull", {2, 2, 2}, 4, false},
                                           CompleteCase{"FullAndMixed", {2, 2, 1, 2}, 4, false},
                                           CompleteCase{"Empty", {}, 4, false},
                                           CompleteCase{"SmallerCapacity", {5, 5, 5}, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Board, SortedAfterTheLastDropAndNotBefore) {
    // Only two balls of colour 1 exist, so holder 0 can end up sorted without ever being complete.
    Board board(ToColumns({{1, 1, 2}, {2, 2, 2}, {}}));
    EXPECT_FALSE(board.IsSorted());
    board.Tap(0);
    EXPECT_FALSE(board.IsSorted()) << "a lifted ball still sits in its holder";
    board.Tap(1);
    EXPECT_TRUE(board.IsSorted());
    EXPECT_TRUE(board.IsComplete(1));
    EXPECT_FALSE(board.IsComplete(0)) << "sorted, but holding two balls of four";
}

TEST(Board, AnAddedHolderIsEmptyAndTakesAnyBall) {
    Board board(ToColumns({{1, 2}, {2, 1}}));
    board.AddEmptyHolder();
    ASSERT_EQ(board.Count(), 3);
    EXPECT_TRUE(board.Column(2).values.empty());
    // Lifts the 1 from holder 1. The 2 on top of holder 0 would refuse it, which leaves the new
    // holder as the place to drop it.
    board.Tap(1);
    EXPECT_EQ(board.Tap(2).kind, TapKind::Drop);
    EXPECT_EQ(board.Columns(), ToColumns({{1, 2}, {2}, {1}}));
}

// Seeded taps, moves, take-backs and added holders: a board that changed has a new revision,
// and a revision seen again is always the same board. What the scene works out once per
// revision rests on both.
TEST(Board, ItsRevisionMovesWithEveryChangeAndNeverComesBack) {
    std::mt19937 random(15);
    Board board(ToColumns({{1, 2, 3}, {3, 1}, {2, 2}, {1, 3}, {}}), 4);
    // Maps each revision to the first board seen with it, beginning with the board as dealt.
    std::map<std::uint64_t, Board> seen = {{board.Revision(), board}};
    for (int step = 0; step < 2000; ++step) {
        const Board before = board;
        // The remainder keeps both holders in range, but a and b may be the same one.
        const int a = int(random() % unsigned(board.Count()));
        const int b = int(random() % unsigned(board.Count()));
        // Three of the eight outcomes are special and the other five are taps, so lifts and drops
        // make up most of the walk.
        switch (random() % 8) {
            case 0:
                board.TakeBack();
                break;
            case 1:
                // Starting from five holders, at most three are added, which keeps later taps from
                // being spread too thinly.
                if (board.Count() < 8) board.AddEmptyHolder();
                break;
            case 2:
                // A move kept for no taking back would leave the drops behind it wrong.
                if (board.Drops().empty() && !board.Column(a).values.empty()) board.Move({a, b});
                break;
            default:
                board.Tap(a);
                break;
        }
        if (board != before) {
            EXPECT_NE(board.Revision(), before.Revision()) << "step " << step;
        }
        // try_emplace leaves an existing entry as it is, so a revision met again is compared with
        // the board that first had it. The check above looks only one step back; this one looks
        // over the whole walk.
        const auto [at, fresh] = seen.try_emplace(board.Revision(), board);
        if (!fresh) {
            EXPECT_EQ(at->second, board) << "step " << step;
        }
    }
    // Without this, a walk that hardly changed the board would pass the checks above while proving
    // little.
    EXPECT_GT(seen.size(), 500u) << "the walk changed the board often";

    // A copy is the same board and keeps its number, so work done for one still holds for the
    // other.
    const Board copy = board;
    EXPECT_EQ(copy.Revision(), board.Revision());
    EXPECT_NE(Board(board.Columns()).Revision(), board.Revision())
        << "a board made anew, even of the same balls, starts its own revisions";
}

TEST(BoardBalls, TheSameBallsUnderANewRevisionAreStillTheSame) {
    Board board(ToColumns({{1, 2}, {2}, {}}));
    // Takes a picture of the balls as they are now, which later changes to the board do not alter.
    BoardBalls held(board);
    EXPECT_TRUE(held.SameAs(board));
    board.Tap(0);
    EXPECT_TRUE(held.SameAs(board)) << "a lift moves no ball";
    board.Tap(1);  // 2 onto 2
    EXPECT_FALSE(held.SameAs(board));
    board.TakeBack();
    EXPECT_TRUE(held.SameAs(board)) << "the drop taken back";
    // An added holder makes a difference even though it is empty and no ball has moved.
    board.AddEmptyHolder();
    EXPECT_FALSE(held.SameAs(board));
    EXPECT_FALSE(BoardBalls().SameAs(board));
    EXPECT_TRUE(BoardBalls().SameAs(Board())) << "no balls are no balls";
}

}  // namespace
