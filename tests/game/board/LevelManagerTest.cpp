/*
 * Plays whole boards through taps and undo, and checks what the player sees against the rules. A
 * first tap lifts the top ball of a holder, a second drops it on another, and each drop is
 * recorded for undo and followed by the win test. The board keeps its state twice, as Holder
 * objects and as the value returned by Board(), and the two must agree after every sequence.
 * Stacks change at once but balls glide, so positions are compared only after some frames.
 */
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/TapCases.h"

namespace {

using Columns_ = std::vector<std::vector<int>>;

// The table of taps comes from the rules tests, so the board on screen is held to the same cases
// as the rule itself.
class BoardTapCase : public BoardTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BoardTapCase, FollowsTheMoveRule) {
    const TapCase& c = GetParam();
    auto* board = MakeBoard(c.start);
    for (int t : c.taps) Tap(board, t);
    Step(30);
    EXPECT_EQ(Columns(board), c.after);
    EXPECT_EQ(Pending(board), c.pending);
    EXPECT_EQ(int(board->UndoStack().size()), c.recorded);
    EXPECT_EQ(board->HaveUndo(), c.recorded > 0);
    EXPECT_EQ(Played("pop"), c.pops);
    EXPECT_EQ(Played("put"), c.puts);
    // The board's value says what the holders show.
    EXPECT_EQ(board->Board().Columns(), ToColumns(c.after));
    // No selection is an empty optional in the board's value and -1 in the table.
    EXPECT_EQ(board->Board().Selected().value_or(-1), c.pending);
    EXPECT_EQ(int(board->Board().Drops().size()), c.recorded);
    // Every ball rests in its slot, except the lifted one, which hovers over its holder.
    for (std::size_t i = 0; i < board->Holders().size(); ++i) {
        const Holder& h = *board->Holders()[i];
        for (std::size_t k = 0; k < h.Balls().size(); ++k) {
            // Only the top ball of the selected holder can hover. With pending at -1 no index
            // matches, and all balls must be in their slots.
            const bool lifted = int(i) == c.pending && k + 1 == h.Balls().size();
            const auto want = lifted ? h.PendingPoint() : h.GetBallPosition(int(k));
            EXPECT_EQ(h.Balls()[k]->transform().Position(), eng::Vec3(want.x, want.y, 0))
                << "holder " << i << " ball " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardTapCase, ::testing::ValuesIn(TapCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The point is in screen pixels, in a corner away from both holders.
TEST_F(BoardTest, TapOutsideEveryHolderDoesNothing) {
    auto* board = MakeBoard({{1, 2}, {2}});
    TapScreen({5, 5});
    EXPECT_EQ(Pending(board), -1);
    EXPECT_EQ(Played("pop"), 0);
}

struct WinCase {
    const char* name;
    Columns_ start;
    std::vector<int> taps;
    bool won;
    friend void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }
};

class BoardWinCase : public BoardTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BoardWinCase, WinsOnlyWhenEveryColourSitsAloneInOneHolder) {
    const WinCase& c = GetParam();
    int raised = 0;
    // The event is reached through the class rather than the board, and the handler refers to a
    // local counter. It must be unsubscribed before the test returns, or a later win would write
    // to a dead variable.
    const auto token = LevelManager::LevelCompleted().Subscribe([&] { ++raised; });
    auto* board = MakeBoard(c.start, 42);
    for (int t : c.taps) Tap(board, t);
    LevelManager::LevelCompleted().Unsubscribe(token);
    EXPECT_EQ(board->CurrentState(),
              c.won ? LevelManager::State::Over : LevelManager::State::Playing);
    EXPECT_EQ(raised, c.won ? 1 : 0);
    EXPECT_EQ(Played("win"), c.won ? 1 : 0);
    // The board is made as level 42, so the stored progress shows that a win saves this level's
    // number and that anything else leaves 0.
    EXPECT_EQ(ResourceManager::GetCompletedLevel(), c.won ? 42 : 0);
}

// A win needs each holder to be empty or of one colour, and no colour in two holders. In the first
// case the 2 moves over, leaving {1, 1} and {2, 2, 2, 2}, which wins with two balls in the first
// holder. In the second, {1, 1, 1, 1}, {1} and {2} are all pure, but colour 1 is split.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardWinCase,
    ::testing::Values(
        // A colour of fewer balls than the capacity counts once it is alone in one holder.
        WinCase{"HolderNeedNotBeFull", {{1, 1, 2}, {2, 2, 2}, {}}, {0, 1}, true},
        WinCase{"ColourSplitOverTwoHolders", {{1, 1, 1, 1}, {1, 2}, {}}, {1, 2}, false},
        WinCase{"MixedHolderLeft", {{1, 2, 1}, {2, 2, 2}, {}}, {0, 2}, false},
        // Sorted from the start is not a win: the test first runs after a drop.
        WinCase{"SortedAtStart", {{1, 1, 1, 1}, {2, 2, 2, 2}, {}}, {}, false},
        WinCase{"SortedAgainAfterTwoDrops", {{1, 1, 1, 1}, {2, 2, 2, 2}, {}}, {0, 2, 2, 0}, true},
        WinCase{"EmptyHoldersDoNotCount", {{1}, {}, {2, 2}, {}}, {0, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the state is Over, the board is frozen. A tap lifts nothing, undo leaves its record on the
// stack, and calling OverTheGame again neither raises the event nor plays the sound a second time.
TEST_F(BoardTest, AfterTheWinTapsAndUndoDoNothing) {
    int raised = 0;
    const auto token = LevelManager::LevelCompleted().Subscribe([&] { ++raised; });
    auto* board = MakeBoard({{1, 1, 2}, {2, 2, 2}, {}});
    Tap(board, 0);
    Tap(board, 1);
    ASSERT_EQ(board->CurrentState(), LevelManager::State::Over);
    const auto won = Columns(board);
    // Counted after the winning taps, so any further pop must come from the taps below.
    const int pops = Played("pop");

    Tap(board, 0);
    Tap(board, 2);
    board->OnClickUndo();
    board->OverTheGame();
    Step(30);
    LevelManager::LevelCompleted().Unsubscribe(token);

    EXPECT_EQ(Columns(board), won);
    EXPECT_EQ(Pending(board), -1);
    EXPECT_EQ(Played("pop"), pops);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Played("win"), 1);
    EXPECT_EQ(board->UndoStack().size(), 1u);
}

TEST_F(BoardTest, UndoWalksBackNewestMoveFirst) {
    auto* board = MakeBoard({{1, 2}, {1, 4}, {}, {}});
    // Kept to show that undo returns the same ball objects, not new ones of the same colour.
    Ball* first = board->Holders()[0]->TopBall();
    Ball* second = board->Holders()[1]->TopBall();
    Tap(board, 0);
    Tap(board, 2);
    Tap(board, 1);
    Tap(board, 3);
    ASSERT_EQ(Columns(board), (Columns_{{1}, {1}, {2}, {4}}));

    board->OnClickUndo();
    EXPECT_EQ(board->Holders()[1]->TopBall(), second);
    EXPECT_EQ(Columns(board), (Columns_{{1}, {1, 4}, {2}, {}}));
    board->OnClickUndo();
    EXPECT_EQ(board->Holders()[0]->TopBall(), first);
    EXPECT_EQ(Columns(board), (Columns_{{1, 2}, {1, 4}, {}, {}}));
    EXPECT_FALSE(board->HaveUndo());
    board->OnClickUndo();  // nothing left: only the log line
    EXPECT_EQ(Columns(board), (Columns_{{1, 2}, {1, 4}, {}, {}}));

    Step(30);
    EXPECT_EQ(first->transform().Position().XY(), board->Holders()[0]->GetBallPosition(1));
    // The number logged is the count of moves before the undo, so the three calls log 2, 1 and 0.
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "UNDO :2"), 1);
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "UNDO :1"), 1);
    EXPECT_EQ(LogCount(eng::LogLevel::Info, "UNDO :0"), 1);
    // Two drops and two undos: an undo sounds like a drop, and the one with nothing to take back
    // is silent.
    EXPECT_EQ(Played("put"), 4);
}

// Undo runs the same win test as a drop. After the taps colour 1 is split over two holders, and
// taking the move back makes every holder pure again.
TEST_F(BoardTest, AnUndoThatSortsTheBoardWins) {
    auto* board = MakeBoard({{1, 1, 1, 1}, {2, 2, 2, 2}, {}});
    Tap(board, 0);
    Tap(board, 2);
    ASSERT_EQ(board->CurrentState(), LevelManager::State::Playing);
    board->OnClickUndo();
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Over);
}

TEST_F(BoardTest, UndoOntoASelectedHolderLowersItsBallFirst) {
    auto* board = MakeBoard({{1, 2}, {1}, {}});
    Tap(board, 0);
    Tap(board, 2);  // 2 moves to the empty holder
    Tap(board, 0);  // lifts the 1
    board->OnClickUndo();
    // Without lowering, the 1 would still hover above the holder while the returned 2 rests in
    // slot 1.
    Step(30);
    EXPECT_EQ(Columns(board), (Columns_{{1, 2}, {1}, {}}));
    EXPECT_EQ(Pending(board), -1);
    const Holder& a = *board->Holders()[0];
    EXPECT_EQ(a.Balls()[0]->transform().Position().XY(), a.GetBallPosition(0));
    EXPECT_EQ(a.Balls()[1]->transform().Position().XY(), a.GetBallPosition(1));
}

TEST_F(BoardTest, NoSoundsWhenSoundIsOff) {
    PrefManager::Set(keys::IsSoundEnable, false);
    auto* board = MakeBoard({{1, 1, 2}, {2, 2, 2}, {}});
    Tap(board, 0);
    Tap(board, 1);
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Over);
    EXPECT_TRUE(eng::Audio::Recording()->History().empty());
}

// No frame is stepped here, so the holders must have been filled and the balls placed by the time
// MakeBoard returns. Group 0 is a colour like the others.
TEST_F(BoardTest, BoardIsReachableAndBuiltBeforeTheFirstFrame) {
    auto* board = MakeBoard({{0, 1, 2}, {3}});
    EXPECT_EQ(LevelManager::Instance(), board);
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Playing);
    EXPECT_EQ(board->GameMode(), GameMode::Normal);
    EXPECT_EQ(board->LevelNo(), 7);
    EXPECT_EQ(Columns(board), (Columns_{{0, 1, 2}, {3}}));
    for (auto& h : board->Holders()) {
        EXPECT_TRUE(h->Initialized());
        for (std::size_t k = 0; k < h->Balls().size(); ++k)
            EXPECT_EQ(h->Balls()[k]->transform().Position().XY(), h->GetBallPosition(int(k)));
    }
}

TEST_F(BoardTest, EmptyLevelBuildsAnEmptyBoardWithOneWarning) {
    auto* board = MakeBoard({});
    TapScreen({540, 960});
    EXPECT_TRUE(board->Holders().empty());
    EXPECT_EQ(board->CurrentState(), LevelManager::State::Playing);
    // The size for a width of 8, which the layout also gives for no holders: the camera stays
    // usable on an empty board.
    EXPECT_NEAR(camera_->OrthographicSize(), 9.111f, 5e-4);
    int warnings = 0;
    // Counts warnings of any wording, so an extra one from another part of the build would fail
    // the test too.
    for (auto& [level, line] : LogLines()) warnings += level == eng::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
