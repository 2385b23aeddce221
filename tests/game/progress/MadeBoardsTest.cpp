// The list of made boards in the store: kept in order, one line a board, each line read
// through the board-code reader; a line that holds no board is named and never lost.
#include "game/progress/MadeBoards.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/rules/Deal.h"
#include "support/EngineFixture.h"

namespace {

class MadeBoardsTest : public EngineTest {
protected:
    static std::string Stored() { return PrefManager::GetString(keys::MadeBoards.name, ""); }
    const std::string a_ = boardcode::Write(deal::DealLevel(1, 4, 2));
    const std::string b_ = boardcode::Write(deal::DealLevel(2, 7, 2));
};

TEST_F(MadeBoardsTest, BoardsAreKeptInOrderOnceEachAndDeleted) {
    EXPECT_TRUE(madeboards::Load().boards.empty());
    EXPECT_TRUE(madeboards::Add(a_, 15));
    EXPECT_TRUE(madeboards::Add(b_, 30));
    // The same board with its tubes in another order and its colours repainted.
    Level other = deal::DealLevel(1, 4, 2);
    std::swap(other.map[0], other.map[3]);
    for (LevelColumn& column : other.map)
        for (int& id : column.values) id = 9 - id;
    EXPECT_FALSE(madeboards::Add(boardcode::Write(other), 15)) << "that board is there already";
    EXPECT_FALSE(madeboards::Add("NOT A CODE", 3));

    const madeboards::Shelf shelf = madeboards::Load();
    ASSERT_EQ(shelf.boards.size(), 2u);
    EXPECT_EQ(shelf.boards[0].code, a_);
    EXPECT_EQ(shelf.boards[0].shortest, 15);
    EXPECT_EQ(shelf.boards[0].colours, 4);
    EXPECT_EQ(shelf.boards[0].tubes, 6);
    EXPECT_EQ(shelf.boards[1].code, b_);
    EXPECT_TRUE(shelf.problems.empty());

    EXPECT_TRUE(madeboards::Remove(a_));
    EXPECT_FALSE(madeboards::Remove(a_));
    ASSERT_EQ(madeboards::Load().boards.size(), 1u);
    EXPECT_EQ(madeboards::Load().boards[0].code, b_);
}

TEST_F(MadeBoardsTest, ALineThatHoldsNoBoardIsNamedAndSurvivesEveryChange) {
    std::string typo = a_;
    typo.back() = typo.back() == 'Z' ? 'Y' : 'Z';
    const std::string bad[] = {typo + " 15", "hello, world", "ZZ"};
    PrefManager::SetString(keys::MadeBoards.name,
                           bad[0] + "\n" + b_ + " 30\n" + bad[1] + "\n" + bad[2]);

    const madeboards::Shelf shelf = madeboards::Load();
    ASSERT_EQ(shelf.boards.size(), 1u);
    EXPECT_EQ(shelf.boards[0].code, b_);
    ASSERT_EQ(shelf.problems.size(), 3u);
    EXPECT_EQ(shelf.problems[0].rfind("MadeBoards row 1: ", 0), 0u) << shelf.problems[0];
    EXPECT_NE(shelf.problems[0].find(boardcode::Read(typo).error), std::string::npos);
    EXPECT_EQ(shelf.problems[1].rfind("MadeBoards row 3: ", 0), 0u) << shelf.problems[1];
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "MadeBoards row 4"), 1);

    EXPECT_TRUE(madeboards::Add(a_, 15));
    EXPECT_TRUE(madeboards::Remove(b_));
    for (const std::string& line : bad)
        EXPECT_NE(Stored().find(line), std::string::npos) << "lost: " << line;
    ASSERT_EQ(madeboards::Load().boards.size(), 1u);
    EXPECT_EQ(madeboards::Load().boards[0].code, a_);
}

TEST_F(MadeBoardsTest, ALineWithALengthOutOfReasonHoldsNoBoard) {
    PrefManager::SetString(keys::MadeBoards.name, a_ + " 123456\n" + b_);
    const madeboards::Shelf shelf = madeboards::Load();
    // More than four digits are no length a line gives, so that line reads as no code.
    EXPECT_EQ(shelf.boards.size(), 1u);
    EXPECT_EQ(shelf.boards[0].shortest, -1);
    EXPECT_EQ(shelf.problems.size(), 1u);
}

}  // namespace
