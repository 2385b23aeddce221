/*
 * Fixes what ParseLevelGroup accepts and the exact words it refuses with. One test reads a good
 * text, a table of faulty texts is run through a parameterised test that compares the whole
 * message, and a last test puts the fault behind several good levels. The messages lead from the
 * file name to the place of the fault, as in levels[1].map[0].values[1], with each index counted
 * from zero.
 */
#include "game/rules/LevelFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unknown keys are tried at two depths, "seed" inside a level and "author" at the root. An empty
// "values" list gives an empty column, and an empty "map" gives a level without columns; neither
// is a fault.
TEST(LevelFile, ReadsLevelsInOrderAndIgnoresUnknownKeys) {
    const LevelGroup group = ParseLevelGroup(
        R"({"levels":[{"no":7,"seed":12,"map":[{"values":[0,13,2,2]},{"values":[]}]},
                       {"no":8,"map":[]}], "author":"x"})",
        "easy.json");
    ASSERT_EQ(group.levels.size(), 2u);
    EXPECT_EQ(group.levels[0].no, 7);
    EXPECT_EQ(group.levels[0].map,
              (std::vector<LevelColumn>{LevelColumn{{0, 13, 2, 2}}, LevelColumn{}}));
    EXPECT_EQ(group.levels[1], (Level{8, {}}));
}

struct BadFile {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    const char* text;
    const char* message;  // the whole expected line
};

class LevelFileFault : public ::testing::TestWithParam<BadFile> {};

TEST_P(LevelFileFault, StopsWithOneLineNamingFileLevelAndFault) {
    const BadFile& c = GetParam();
    // The exception is caught by hand because its text is compared; an exception of another type
    // would leave the body and fail the test.
    try {
        ParseLevelGroup(c.text, "hard.json");
        FAIL() << "accepted " << c.text;
    } catch (const LevelFileError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

constexpr const char* kGood = R"({"no":1,"map":[{"values":[1]}]})";

// Byte positions count from one and may lie just past the end: the eleven characters of
// {"levels":[ give byte 12, and an empty text gives byte 1. An integer too large for 64 signed
// bits is reported as the largest that fits, so 18446744073709551615 appears as
// 9223372036854775807 in the range messages. A number too large for a double is refused as a JSON
// fault, with the file name but no level index.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileFault,
    ::testing::Values(
        BadFile{"NotJson", R"({"levels":[)", "hard.json: not valid JSON (byte 12)"},
        BadFile{"Empty", "", "hard.json: not valid JSON (byte 1)"},
        BadFile{"RootNotObject", "[]", "hard.json: the file must be an object, found array"},
        BadFile{"NoLevels", R"({"level":[]})", "hard.json: missing key \"levels\""},
        BadFile{"LevelsNotArray", R"({"levels":{}})",
                "hard.json: \"levels\" must be an array, found object"},
        BadFile{"LevelNotObject", R"({"levels":[3]})",
                "hard.json: levels[0]: a level must be an object, found number"},
        BadFile{"NoNumber", R"({"levels":[{"no":1,"map":[]},{"map":[]}]})",
                "hard.json: levels[1]: missing key \"no\""},
        BadFile{"NumberIsText", R"({"levels":[{"no":"1","map":[]}]})",
                "hard.json: levels[0]: \"no\" must be an integer, found string"},
        BadFile{"NoMap", R"({"levels":[{"no":1}]})", "hard.json: levels[0]: missing key \"map\""},
        BadFile{"MapNotArray", R"({"levels":[{"no":1,"map":null}]})",
                "hard.json: levels[0]: \"map\" must be an array, found null"},
        BadFile{"NoValues", R"({"levels":[{"no":1,"map":[{"values":[1]},{"value":[]}]}]})",
                "hard.json: levels[0].map[1]: missing key \"values\""},
        BadFile{"ColumnNotObject", R"({"levels":[{"no":1,"map":[[1,2]]}]})",
                "hard.json: levels[0].map[0]: a column must be an object, found array"},
        BadFile{
            "IdOutsideLookTable",
            R"({"levels":[{"no":1,"map":[{"values":[1]}]},{"no":2,"map":[{"values":[0,14]}]}]})",
            "hard.json: levels[1].map[0].values[1]: group id 14 is outside 0..13"},
        BadFile{"NegativeId", R"({"levels":[{"no":1,"map":[{"values":[-1]}]}]})",
                "hard.json: levels[0].map[0].values[0]: group id -1 is outside 0..13"},
        BadFile{"FractionalId", R"({"levels":[{"no":1,"map":[{"values":[1.5]}]}]})",
                "hard.json: levels[0].map[0].values[0]: a group id must be an integer, found "
                "a fractional number"},
        BadFile{"ColumnTooTall", R"({"levels":[{"no":1,"map":[{"values":[1,1,1,1,1]}]}]})",
                "hard.json: levels[0].map[0]: column holds 5 balls, more than the holder "
                "capacity 4"},
        BadFile{"NumberBeyondADouble", R"({"levels":[{"no":1e400,"map":[]}]})",
                "hard.json: not valid JSON: a number is too large to read"},
        BadFile{"NumberBeyond64Bits", R"({"levels":[{"no":18446744073709551615,"map":[]}]})",
                "hard.json: levels[0]: \"no\" 9223372036854775807 does not fit a 32-bit "
                "integer"},
        BadFile{"IdBeyond64Bits",
                R"({"levels":[{"no":1,"map":[{"values":[18446744073709551615]}]}]})",
                "hard.json: levels[0].map[0].values[0]: group id 9223372036854775807 is "
                "outside 0..13"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, FaultAfterGoodLevelsNamesTheFaultyIndex) {
    // Five good levels take indices 0 to 4, so the faulty one is levels[5] although its "no" is 6;
    // the message must carry the index, not the level's number.
    std::string text = R"({"levels":[)";
    for (int i = 0; i < 5; ++i) text += std::string(kGood) + ",";
    text += R"({"no":6,"map":[{"values":[2,2,2,2,2]}]}]})";
    EXPECT_THROW(
        {
            try {
                ParseLevelGroup(text, "expert.json");
            } catch (const LevelFileError& e) {
                EXPECT_NE(std::string(e.what()).find("expert.json: levels[5].map[0]:"),
                          std::string::npos)
                    << e.what();
                // Thrown on so that EXPECT_THROW sees it; swallowed here, the test would report
                // that nothing was thrown.
                throw;
            }
        },
        LevelFileError);
}

}  // namespace
