/*
 * Feeds small level files, written as JSON text, to the verifier and compares the first problem
 * line that comes back, word for word, with the expected one. File joins level objects into the
 * text of a file, a FileCase pairs such texts with a problem, and the single parameterised test
 * names the files, verifies them together and reads the reports as one list.
 */
#include "tools/levelgen/Verifier.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts are borrowed pointers, so the strings behind them must outlive the test run. That is
// why the joined files are constants at namespace scope: c_str() of a temporary File(...) would
// dangle.
struct FileCase {
    const char* name;
    std::vector<const char*> texts;  // files checked together, named a.json, b.json, ...
    std::string problem;             // expected in the first problem line; empty: no problem
};

// Three solvable, fair levels of three colours that are not copies of each other.
constexpr const char* kA =
    R"({"no":1,"map":[{"values":[1,1,2,0]},{"values":[0,1,2,1]},{"values":[0,0,2,2]},{"values":[]},{"values":[]}]})";
constexpr const char* kB =
    R"({"no":2,"map":[{"values":[0,2,1,2]},{"values":[1,1,1,2]},{"values":[0,2,0,0]},{"values":[]},{"values":[]}]})";
// kA with its holders in another order.
constexpr const char* kAShuffled =
    R"({"no":3,"map":[{"values":[]},{"values":[0,0,2,2]},{"values":[1,1,2,0]},{"values":[]},{"values":[0,1,2,1]}]})";
// kA with its holders moved and its colours repainted (0 -> 2, 1 -> 0, 2 -> 1).
constexpr const char* kARepainted =
    R"({"no":4,"map":[{"values":[2,0,1,0]},{"values":[]},{"values":[2,2,1,1]},{"values":[0,0,1,2]},{"values":[]}]})";
// kA with two balls of two colours swapped: the same colours in each holder, another board.
constexpr const char* kANearly =
    R"({"no":5,"map":[{"values":[1,1,0,2]},{"values":[0,1,2,1]},{"values":[0,0,2,2]},{"values":[]},{"values":[]}]})";

// Levels are pasted in unchanged, so the place in a problem line is the index in the array, not
// the level's no: kARepainted has no 4 but is expected at levels[2].
std::string File(std::vector<const char*> levels) {
    std::string text = R"({"levels":[)";
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? "," : "") + std::string(levels[i]);
    return text + "]}";
}

class VerifierCase : public ::testing::TestWithParam<FileCase> {};

TEST_P(VerifierCase, ReportsTheFirstProblemWithItsPlace) {
    const FileCase& c = GetParam();
    std::vector<LevelText> files;
    for (size_t i = 0; i < c.texts.size(); ++i)
        files.push_back({std::string(1, static_cast<char>('a' + i)) + ".json", c.texts[i]});
    std::vector<std::string> problems;
    // A file without problems adds nothing to the list, so the duplicate found in b.json can still
    // be the first line.
    for (const levelgen::FileReport& r : levelgen::VerifyLevelTexts(files))
        problems.insert(problems.end(), r.problems.begin(), r.problems.end());
    if (c.problem.empty()) {
        // The message is evaluated only when the check fails, and then there is a front() to
        // print.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), c.problem);
}

const std::string kGoodFile = File({kA, kB});
const std::string kWithCopy = File({kA, kB, kAShuffled});
const std::string kWithRepaintedCopy = File({kA, kB, kARepainted});
// The first holder is 1,1,0,2 against 1,1,2,0 in kA: a comparison that ignored the order of balls
// within a holder would report a copy here.
const std::string kWithNearCopy = File({kA, kB, kANearly});
const std::string kUnsolvable = File(
    {kA,
     R"({"no":2,"map":[{"values":[2,2,0,1]},{"values":[2,1,1,0]},{"values":[0,2,0,1]},{"values":[]}]})"});
const std::string kCompleted = File(
    {R"({"no":1,"map":[{"values":[1,1,1,1]},{"values":[0,0,2,2]},{"values":[2,2,0,0]},{"values":[]}]})"});
// Colour 1 has 3 + 1 + 1 = 5 balls, colour 0 has four and no holder starts completed, so the count
// alone makes this deal unfair.
const std::string kFiveOfAColour = File(
    {R"({"no":1,"map":[{"values":[1,1,0,1]},{"values":[0,0,1,0]},{"values":[1]},{"values":[]}]})"});
const std::string kAFile = File({kA});
const std::string kAShuffledFile = File({kAShuffled});

// A duplicate is reported at the later level and names the earlier one, so the order of levels and
// texts decides the expected line.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifierCase,
    ::testing::Values(
        FileCase{"GoodLevels", {kGoodFile.c_str()}, ""},
        FileCase{
            "Malformed", {R"({"levels":[{"no":1}]})"}, "a.json: levels[0]: missing key \"map\""},
        FileCase{"Unsolvable",
                 {kUnsolvable.c_str()},
                 "a.json: levels[1]: unsolvable without an extra holder"},
        FileCase{"CompletedHolder",
                 {kCompleted.c_str()},
                 "a.json: levels[0]: not a fair deal (a colour without exactly four balls, or a "
                 "holder that starts completed)"},
        FileCase{"FiveBallsOfAColour",
                 {kFiveOfAColour.c_str()},
                 "a.json: levels[0]: not a fair deal (a colour without exactly four balls, or a "
                 "holder that starts completed)"},
        FileCase{
            "CopyUpToHolderOrder",
            {kWithCopy.c_str()},
            "a.json: levels[2]: duplicate of a.json: levels[0] (up to holder order and colours)"},
        FileCase{
            "CopyInOtherColours",
            {kWithRepaintedCopy.c_str()},
            "a.json: levels[2]: duplicate of a.json: levels[0] (up to holder order and colours)"},
        FileCase{"AlmostACopy", {kWithNearCopy.c_str()}, ""},
        FileCase{
            "CopyInAnotherFile",
            {kAFile.c_str(), kAShuffledFile.c_str()},
            "b.json: levels[0]: duplicate of a.json: levels[0] (up to holder order and colours)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
