// The board maker's rules: placing and taking balls, and what the solver may say of a board
// before it can be played: unfinished, already sorted, solvable (with the same shortest
// length and difficulty score as the solver and the level grader give), unsolvable, or too
// large for the budget.
#include "game/rules/BoardMaker.h"

#include <gtest/gtest.h>

#include <stop_token>

#include "game/rules/Difficulty.h"
#include "game/rules/Solver.h"

namespace {

// Fills a draft through Place, so each list runs from the bottom ball to the top one, and tubes
// without a list stay empty. A refused ball is reported with its tube, but the remaining balls are
// still placed.
maker::Draft Placed(int colours, int empties, const std::vector<std::vector<int>>& tubes) {
    maker::Draft draft(colours, empties);
    for (std::size_t t = 0; t < tubes.size(); ++t)
        for (int colour : tubes[t]) EXPECT_TRUE(draft.Place(int(t), colour)) << t;
    return draft;
}

TEST(BoardMakerTest, BallsGoOnTopWhileTheTubeHasRoomAndTheColourHasBallsLeft) {
    // Three colours and one empty tube make 4 tubes, and three colours of four balls make the 12
    // balls to place.
    maker::Draft draft(3, 1);
    EXPECT_EQ(draft.Tubes(), 4);
    EXPECT_EQ(draft.BallsLeft(), 12);
    // Four balls of colour 1 fill tube 0 and use up that colour at the same time, which sets up
    // the first two refusals below.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(draft.Place(0, 1));
    struct Case {
        const char* what;
        int tube, colour;
    };
    // Each case has a single reason to be refused: colour 2 still has balls when tube 0 is full,
    // and tube 1 is empty when colour 1 has run out. Colour 3 and tube 4 are each one past the
    // last.
    for (const Case& c : {Case{"a full tube", 0, 2}, Case{"a colour all placed", 1, 1},
                          Case{"a colour not in play", 1, 3}, Case{"no such tube", 4, 0},
                          Case{"a tube below 0", -1, 0}}) {
        SCOPED_TRACE(c.what);
        // The copy shows that a refused ball leaves the board untouched, so the cases do not
        // affect one another.
        const maker::Draft before = draft;
        EXPECT_FALSE(draft.Place(c.tube, c.colour));
        EXPECT_EQ(draft.Board(), before.Board());
    }
    EXPECT_EQ(draft.Left(1), 0);
    EXPECT_EQ(draft.BallsLeft(), 8);
    // Taking a ball off returns it to its colour's supply, so colour 1 goes from 0 left to 1.
    EXPECT_TRUE(draft.TakeTop(0));
    EXPECT_EQ(draft.Left(1), 1);
    EXPECT_FALSE(draft.TakeTop(2)) << "an empty tube has no top ball";
    EXPECT_EQ(maker::Draft(1, 9).Colours(), maker::kMinColours) << "the counts keep their range";
    EXPECT_EQ(maker::Draft(1, 9).Empties(), maker::kMaxEmpties);
    EXPECT_EQ(maker::Draft(40, 0).Colours(), maker::kMaxColours);
}

TEST(BoardMakerTest, ADealtDraftIsTheShippedDealOfItsSeed) {
    const maker::Draft draft = maker::Draft::Dealt(77, 6, 2);
    EXPECT_TRUE(draft.Complete());
    EXPECT_EQ(draft.Board().map.size(), 8u);
    EXPECT_EQ(draft.Board(), maker::Draft::Dealt(77, 6, 2).Board());
    EXPECT_NE(draft.Board(), maker::Draft::Dealt(78, 6, 2).Board());
}

TEST(BoardMakerTest, AnUnfinishedOrSortedBoardIsNotSearched) {
    // Three of the 8 balls are placed. The 5 still missing is handed to Headline by the caller.
    const maker::Proof unfinished = maker::Prove(Placed(2, 1, {{0, 1, 0}}));
    EXPECT_EQ(unfinished.verdict, maker::Verdict::Unfinished);
    EXPECT_EQ(maker::Headline(unfinished, 5), "PLACE 5 MORE BALLS");
    // All 8 balls are placed, so the board is finished. Which tube holds which colour does not
    // matter, nor does the empty tube standing first.
    const maker::Proof sorted = maker::Prove(Placed(2, 1, {{}, {1, 1, 1, 1}, {0, 0, 0, 0}}));
    EXPECT_EQ(sorted.verdict, maker::Verdict::Sorted);
    EXPECT_FALSE(maker::Playable(sorted));
}

TEST(BoardMakerTest, ASolvableBoardGetsTheSolversShortestAndTheLevelsDifficultyScore) {
    for (int colours : {2, 4, 6}) {
        SCOPED_TRACE(colours);
        const maker::Draft draft = maker::Draft::Dealt(5 + colours, colours, 2);
        const maker::Proof proof = maker::Prove(draft);
        ASSERT_EQ(proof.verdict, maker::Verdict::Solvable);
        EXPECT_TRUE(maker::Playable(proof));
        // A separate solve of the same board is the yardstick for the proof's length, so the two
        // must agree on the shortest solution and not merely on there being one.
        const solver::SolveResult plain = solver::Solve(draft.Board());
        ASSERT_TRUE(plain.solvable());
        EXPECT_EQ(proof.shortest, int(plain.moves.size()));
        ASSERT_TRUE(proof.difficulty);
        EXPECT_DOUBLE_EQ(*proof.difficulty, difficulty::GradeLevel(draft.Board(), 0).score);
        EXPECT_EQ(maker::Headline(proof, 0),
                  "SOLVABLE IN " + std::to_string(proof.shortest) + " MOVES");
    }
    // Past the grade's budget the board is still proven, only not graded.
    const maker::Draft draft = maker::Draft::Dealt(9, 6, 2);
    // Only the grading budget is cut to 50 states; the search for a solution keeps its default, so
    // the verdict stands while the difficulty is left empty.
    const maker::Proof proof = maker::Prove(draft, {.gradeStates = 50});
    EXPECT_EQ(proof.verdict, maker::Verdict::Solvable);
    EXPECT_FALSE(proof.difficulty);
    EXPECT_EQ(maker::Detail(proof), "Too many boards to grade its difficulty.");
}

TEST(BoardMakerTest, TheMakerRefusesAnUnsolvableBoard) {
    // Two colours crossed in full tubes and no room to move: no sequence of moves sorts it.
    const maker::Proof proof = maker::Prove(Placed(2, 0, {{0, 1, 0, 1}, {1, 0, 1, 0}}));
    // Unsolvable means the search ran to its end without a win, unlike TooLarge, which leaves the
    // question open.
    EXPECT_EQ(proof.verdict, maker::Verdict::Unsolvable);
    EXPECT_FALSE(maker::Playable(proof));
    EXPECT_EQ(maker::Headline(proof, 0), "NOT SOLVABLE");
}

TEST(BoardMakerTest, PastTheBudgetOrAStopTheBoardIsTooLargeToDecide) {
    const maker::Draft big = maker::Draft::Dealt(3, 12, 2);
    const maker::Proof proof = maker::Prove(big, {.maxStates = 200});
    EXPECT_EQ(proof.verdict, maker::Verdict::TooLarge);
    EXPECT_FALSE(maker::Playable(proof));
    EXPECT_EQ(maker::Headline(proof, 0), "TOO LARGE TO DECIDE");

    std::stop_source stop;
    stop.request_stop();
    // The stop is requested before Prove starts and the state budget is left at its default. A
    // stopped search shares its verdict with one that ran out of states, so the verdict alone does
    // not tell the two apart.
    EXPECT_EQ(maker::Prove(big, {.stop = stop.get_token()}).verdict, maker::Verdict::TooLarge);
}

}  // namespace
