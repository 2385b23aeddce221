/*
 * Holds the quick level reader to the answers of the full one. QuickReadLevelGroup may decline a
 * text by returning an empty optional, while ParseLevelGroupChecked either returns the levels or
 * throws LevelFileError. The tests compare the two on the shipped files and on a table of small
 * texts, and then expect ParseLevelGroup to give the full reader's result or message whether or
 * not the quick read took the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"

namespace {

// What the full reader makes of a text: its levels, or its error message.
struct Read {
    // Empty when the full reader threw; error then carries the exception's text, and stays empty
    // after a good read.
    std::optional<LevelGroup> group;
    std::string error;
};
// The file name given here must be the one given to ParseLevelGroup in the table test, because the
// messages of both are compared whole.
Read Checked(const std::string& text) {
    try {
        return {ParseLevelGroupChecked(text, "t.json"), {}};
    } catch (const LevelFileError& e) {
        return {std::nullopt, e.what()};
    }
}

TEST(QuickLevelRead, EveryShippedFileReadsQuicklyAsTheFullReaderReadsIt) {
    for (const LevelText& file : ShippedLevelTexts()) {
        const std::optional<LevelGroup> quick = QuickReadLevelGroup(file.text);
        ASSERT_TRUE(quick) << file.name << " fell back to the full reader";
        EXPECT_EQ(*quick, ParseLevelGroupChecked(file.text, file.name)) << file.name;
        // Two readers that both found nothing would compare equal, so the levels are also counted.
        EXPECT_GT(quick->levels.size(), 0u) << file.name;
    }
}

// Each text: whether the quick read takes it. Whatever it takes must be what the full reader
// reads; whatever the full reader refuses, the quick read must leave to it.
TEST(QuickLevelRead, ReadsOnlyWhatItIsSureOfAndLeavesTheRestToTheFullReader) {
    const std::string col = R"({"values":[1,0]})";
    struct Case {
        const char* what;
        std::string text;
        // False means only that the quick read declines, not that the text is bad: 1234567890 fits
        // a 32-bit integer and is still left to the full reader, just as 12345678901, which does
        // not fit, is.
        bool quick;
    } cases[] = {
        {"plain", R"({"levels":[{"no":3,"map":[)" + col + R"(,{"values":[]}]}]})", true},
        {"spaced", " {\n\t\"levels\" : [ { \"no\" : -2 , \"map\" : [ ] } ] }\r\n ", true},
        {"no levels", R"({"levels":[]})", true},
        {"map before no", R"({"levels":[{"map":[)" + col + R"(],"no":1}]})", true},
        {"notes of every kind",
         R"({"v":[1,2.50,{"a":null}],"levels":[{"seed":16777224,"score":-8.0,"ok":true,)"
         R"("tag":"x y","no":1,"map":[{"hint":false,"values":[13,0,0,13]}]}],"n":{}})",
         true},
        {"an escape in a note", R"({"levels":[{"s":"a\"b","no":1,"map":[]}]})", false},
        {"an escaped key", R"({"levels":[{"n\u006f":1,"map":[]}]})", false},
        {"a letter past ASCII", "{\"levels\":[{\"s\":\"\xc3\xa9\",\"no\":1,\"map\":[]}]}", false},
        {"an exponent", R"({"levels":[{"seed":1e5,"no":1,"map":[]}]})", false},
        {"a number too large to read", R"({"levels":[{"seed":1e400,"no":1,"map":[]}]})", false},
        {"a ten-digit level number", R"({"levels":[{"no":1234567890,"map":[]}]})", false},
        {"a level number too large", R"({"levels":[{"no":12345678901,"map":[]}]})", false},
        {"a fractional level number", R"({"levels":[{"no":1.0,"map":[]}]})", false},
        {"a level number as text", R"({"levels":[{"no":"1","map":[]}]})", false},
        {"no written twice", R"({"levels":[{"no":1,"no":2,"map":[]}]})", false},
        {"map written twice", R"({"levels":[{"no":1,"map":[],"map":[{"values":[1]}]}]})", false},
        {"levels written twice", R"({"levels":[],"levels":[{"no":1,"map":[]}]})", false},
        {"values written twice", R"({"levels":[{"no":1,"map":[{"values":[1],"values":[]}]}]})",
         false},
        {"a group id out of range", R"({"levels":[{"no":1,"map":[{"values":[14]}]}]})", false},
        {"a negative group id", R"({"levels":[{"no":1,"map":[{"values":[-1]}]}]})", false},
        {"a leading zero", R"({"levels":[{"no":1,"map":[{"values":[01]}]}]})", false},
        {"five balls", R"({"levels":[{"no":1,"map":[{"values":[1,1,1,1,1]}]}]})", false},
        {"no map", R"({"levels":[{"no":1}]})", false},
        {"no values", R"({"levels":[{"no":1,"map":[{}]}]})", false},
        {"no levels key", R"({"level":[]})", false},
        {"a column that is a list", R"({"levels":[{"no":1,"map":[[1,2]]}]})", false},
        {"a trailing comma", R"({"levels":[{"no":1,"map":[],}]})", false},
        {"text after the end", R"({"levels":[]} x)", false},
        {"not closed", R"({"levels":[{"no":1,"map":[])", false},
        {"a list at the top", R"([{"levels":[]}])", false},
        {"a byte-order mark", "\xef\xbb\xbf{\"levels\":[]}", false},
        {"a bare word", R"({"levels":[{"k":nope,"no":1,"map":[]}]})", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const std::optional<LevelGroup> quick = QuickReadLevelGroup(c.text);
        const Read full = Checked(c.text);
        EXPECT_EQ(quick.has_value(), c.quick) << c.what;
        if (quick) {
            // An assertion rather than an expectation, since the next line dereferences
            // full.group.
            ASSERT_TRUE(full.group) << c.what << ": the full reader refuses it: " << full.error;
            EXPECT_EQ(*quick, *full.group) << c.what;
        }
        // The reader the game calls gives the full reader's answer either way.
        try {
            // Both outcomes are covered. If the full reader refused the text, full.group is empty
            // and no returned group can equal it; if it accepted the text, full.error is empty and
            // a thrown message fails the comparison in the handler.
            EXPECT_EQ(ParseLevelGroup(c.text, "t.json"), full.group) << c.what;
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.what(), full.error) << c.what;
        }
    }
}

}  // namespace
