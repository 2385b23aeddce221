// Board codes: every board the game can show travels as a code and comes back the same, the
// same board always has the same code, and no text that is not a code gives a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "game/rules/BoardCode.h"
#include "game/rules/CanonicalBoard.h"
#include "game/rules/DailyPuzzle.h"
#include "game/rules/Deal.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"

namespace {

// Each inner list becomes one tube, and an empty list becomes an empty tube. The lists are taken
// by value so that each can be moved into the level.
Level Board(std::vector<std::vector<int>> columns) {
    Level level;
    for (auto& c : columns) level.map.push_back({std::move(c)});
    return level;
}

// Reads the code back and checks it holds the board up to holder order and colours.
void ExpectRoundTrip(const Level& level, int capacity, const std::string& where) {
    const std::string code = boardcode::Write(level, capacity);
    EXPECT_LE(code.size(), boardcode::kMaxLength) << where;
    const boardcode::ReadResult read = boardcode::Read(code);
    // ASSERT leaves only this helper, not the calling test, so the caller goes on to its next
    // board. It must come before the checks below, which read through the optional.
    ASSERT_TRUE(read.board) << where << ": " << code << ": " << read.error;
    EXPECT_EQ(read.board->capacity, capacity) << where;
    // Only the original goes through Arrange; the board read back is keyed as it stands.
    EXPECT_EQ(canonical::Key(read.board->level), canonical::Key(canonical::Arrange(level)))
        << where;
    // Writing the board read back must give the very same text, so a code does not drift when it
    // is passed on again and again.
    EXPECT_EQ(boardcode::Write(read.board->level, capacity), code) << where;
}

TEST(BoardCode, EveryShippedLevelTravelsAndComesBackTheSame) {
    for (const LevelText& file : ShippedLevelTexts()) {
        const LevelGroup group = ParseLevelGroup(file.text, file.name);
        for (size_t i = 0; i < group.levels.size(); ++i)
            ExpectRoundTrip(group.levels[i], kHolderCapacity,
                            file.name + " levels[" + std::to_string(i) + "]");
    }
}

TEST(BoardCode, TheDailyBoardsOfAYearAndRandomDealsTravel) {
    // Both ends are included, so this covers all 365 days. Only candidate 0 of each day is dealt,
    // without asking the solver about it, since a code must hold a board whether or not it can be
    // won.
    for (int day = daily::DayNumber({2027, 1, 1}); day <= daily::DayNumber({2027, 12, 31}); ++day)
        ExpectRoundTrip(
            daily::Deal(daily::CandidateSeed(day, 0), daily::SizeOn(daily::Weekday(day))),
            kHolderCapacity, "day " + std::to_string(day));
    // A fixed seed gives the same 300 deals on each run, so the number in a failure message is
    // enough to find the board again.
    deal::SplitMix random{2027};
    for (int i = 0; i < 300; ++i) {
        // Adding 1 keeps at least one colour in play. The bound for the empty tubes shrinks as the
        // colours grow, so the two together stay within the holders a code can carry.
        const int colours = 1 + static_cast<int>(random.Below(boardcode::kMaxColours));
        const int empties = static_cast<int>(random.Below(boardcode::kMaxHolders - colours + 1));
        ExpectRoundTrip(deal::DealLevel(random.Next(), colours, empties), kHolderCapacity,
                        "deal " + std::to_string(i));
    }
}

TEST(BoardCode, SmallerCapacitiesAndTheLargestBoardTravel) {
    // A colour needs exactly as many balls as a tube holds, so at capacity 1 a single ball is a
    // whole colour. The boards below follow suit with two and three balls of each colour.
    ExpectRoundTrip(Board({{0}, {}}), 1, "one ball");
    ExpectRoundTrip(Board({{0, 1}, {1, 0}, {}}), 2, "capacity 2");
    ExpectRoundTrip(Board({{0, 1, 2}, {2, 1, 0}, {1, 2, 0}}), 3, "capacity 3, no empty tube");
    // Every colour, in as many holders as a code holds, the balls as mixed as a deal makes them.
    Level largest =
        deal::DealLevel(7, boardcode::kMaxColours, boardcode::kMaxHolders - boardcode::kMaxColours);
    ExpectRoundTrip(largest, kHolderCapacity, "largest");
}

TEST(BoardCode, TheSameBoardInAnotherOrderOrOtherColoursHasTheSameCode) {
    const Level level = deal::DealLevel(11, 9, 2);
    const std::string code = boardcode::Write(level);
    Level moved = level;
    // The 9 colours and 2 empties make 11 tubes. Reversing and then rotating by 3 puts the old
    // tube 7 first, and the empty tubes no longer stand at the end.
    std::reverse(moved.map.begin(), moved.map.end());
    std::rotate(moved.map.begin(), moved.map.begin() + 3, moved.map.end());
    Level repainted = level;
    for (LevelColumn& column : repainted.map)
        for (int& id : column.values) id = 13 - id;
    EXPECT_EQ(boardcode::Write(moved), code);
    EXPECT_EQ(boardcode::Write(repainted), code);
    // ... and another board has another code.
    Level other = level;
    // This trades the first ball of tube 0 for the fourth of tube 1, so both tubes must have been
    // dealt balls. Had the two been of one colour, nothing would change, which the ASSERT below
    // rules out before the codes are compared.
    std::swap(other.map[0].values[0], other.map[1].values[3]);
    ASSERT_NE(other.map[0], level.map[0]);
    EXPECT_NE(boardcode::Write(other), code);
}

TEST(BoardCode, AsAPersonWritesItTheCodeStillReads) {
    const std::string code = boardcode::Write(deal::DealLevel(5, 6, 2));
    std::string spoken;
    for (size_t i = 0; i < code.size(); ++i) {
        // A hyphen goes before every fourth character but not before the first, so "7A01BC" would
        // be spelt "7aol-bc".
        if (i > 0 && i % 4 == 0) spoken += '-';
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '0') c = 'o';
        if (c == '1') c = 'l';
        spoken += c;
    }
    const boardcode::ReadResult read = boardcode::Read(" " + spoken + " ");
    ASSERT_TRUE(read.board) << spoken << ": " << read.error;
    EXPECT_EQ(boardcode::Write(read.board->level), code);
}

TEST(BoardCode, AnyOneWrongCharacterOrSwapIsCaught) {
    const std::string code = boardcode::Write(deal::DealLevel(3, 12, 2));
    // These 32 characters leave out I, L, O and U. Each position is tried with the 31 that differ
    // from the right one.
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (size_t i = 0; i < code.size(); ++i) {
        for (char c : alphabet) {
            if (c == code[i]) continue;
            std::string typo = code;
            typo[i] = c;
            EXPECT_FALSE(boardcode::Read(typo).board) << typo;
        }
        // Swapping two equal neighbours gives back the correct code, which must read, so such
        // pairs are passed over. The length test comes first to keep i + 1 inside the code.
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            EXPECT_FALSE(boardcode::Read(swapped).board) << swapped;
        }
    }
}

// A code with the right check character around a body of the reader's choosing.
std::string WithCheck(std::string body) {
    // Tries each character at the end of the body until the error no longer speaks of a typo. The
    // search therefore hangs on that word in Read's message: rewording it would make the first
    // character tried look right.
    for (char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
        const boardcode::ReadResult r = boardcode::Read(body + c);
        if (r.error.find("typo") == std::string::npos) return body + c;
    }
    return body;
}

TEST(BoardCode, EachBrokenCodeSaysWhatIsWrongAndGivesNoBoard) {
    const std::string good = boardcode::Write(deal::DealLevel(9, 5, 2));
    std::string typo = good;
    // Z is replaced by Y and anything else by Z, so the last character is sure to differ from the
    // right one.
    typo.back() = typo.back() == 'Z' ? 'Y' : 'Z';
    // A board of two tubes whose one colour has three balls, spelt as the writer would.
    const struct {
        // Messages are compared whole, so a change of wording fails here. A printable stray
        // character is quoted in the message, while the control character gets a general sentence
        // instead.
        std::string text, message;
    } cases[] = {
        {"", "Type or paste a board code."},
        {"  - ", "Type or paste a board code."},
        {"7", "That board code is too short."},
        {"0" + good, "That is not a board code."},
        {good + "!", "A board code has no \"!\"."},
        {good.substr(0, 3) + "\x01" + good.substr(3), "A board code has only letters and digits."},
        {"U" + good, "A board code has no \"U\"."},
        {std::string(boardcode::kMaxLength + 1, '7'), "That is longer than any board code."},
        {typo, "That board code has a typo: check every letter and digit."},
    };
    for (const auto& c : cases) {
        const boardcode::ReadResult read = boardcode::Read(c.text);
        EXPECT_FALSE(read.board) << c.text;
        EXPECT_EQ(read.error, c.message) << c.text;
    }
}

TEST(BoardCode, ACodeWithARightCheckButNoBoardIsRefused) {
    // Bodies with a check character that fits: each spells no board the rules allow, or no
    // canonical spelling, or numbers past the end of a board.
    for (const std::string body :
         {"1", "ZZZZZZZZZZ", "0000000000007", "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"}) {
        // With a fitting check character the text gets past the typo test, so the refusal has to
        // come from what the body spells. The last check in the loop confirms that it did.
        const std::string text = WithCheck(body);
        const boardcode::ReadResult read = boardcode::Read(text);
        EXPECT_FALSE(read.board) << text;
        EXPECT_FALSE(read.error.empty()) << text;
        EXPECT_EQ(read.error.find("typo"), std::string::npos) << text << ": " << read.error;
    }
}

TEST(BoardCode, BoardsTheRulesDoNotAllowHaveNoCode) {
    const struct {
        Level level;
        int capacity;
        // Some of these boards break more than one rule, so the message also pins which is
        // reported first. Five balls of one colour in a tube of 4 are reported as an overfull
        // tube, not as a wrong count, and 21 tubes as too many tubes before the repeated colour is
        // noticed.
        std::string message;
    } cases[] = {
        {Board({{0, 0, 0}, {}}), 4, "Every colour needs exactly 4 balls."},
        {Board({{0, 0, 0, 0, 0}, {}}), 4, "A tube holds more balls than its 4."},
        {Board({{}, {}}), 4, "A board needs at least one ball."},
        {Board({}), 4, "A board has 1 to 20 tubes."},
        {Level{0, std::vector<LevelColumn>(21, LevelColumn{{0}})}, 1, "A board has 1 to 20 tubes."},
        {Board({{0}}), 5, "A board's tubes hold 1 to 4 balls."},
        {Board({{14, 14}}), 2, "A ball has a colour the game lacks."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boardcode::RuleBroken(c.level, c.capacity), c.message);
        // RuleBroken explains the refusal in words, while Write throws for the same board rather
        // than return a code.
        EXPECT_THROW(boardcode::Write(c.level, c.capacity), std::invalid_argument);
    }
}

}  // namespace
