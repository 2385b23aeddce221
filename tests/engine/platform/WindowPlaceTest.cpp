/*
 * Checks how a window's position, size and full-screen flag are kept as one line of text. Parse
 * and Format turn a place from and into that line, Load and Save carry it through a file, and
 * FittedTo moves and resizes a kept place for the displays at hand. Text that does not hold to the
 * format gives no place at all, never a partly filled one.
 */
#include "engine/platform/WindowPlace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/DataFolder.h"

namespace {

using eng::WindowPlace;
using Area = WindowPlace::Area;

TEST(WindowPlace, ReadsItsOwnLineAndNothingElse) {
    // The five fields are x, y, width, height and full screen, with one space between them.
    // Position may be negative, for a display left of or above the main one; sizes run from 1 to
    // 32768. Only a line break may follow the last field.
    struct Case {
        const char* text;
        std::optional<WindowPlace> place;
    } cases[] = {
        {"120 80 540 960 0", WindowPlace{120, 80, 540, 960, false}},
        {"-1900 -20 800 600 1\n", WindowPlace{-1900, -20, 800, 600, true}},
        {"0 0 32768 1 0", WindowPlace{0, 0, 32768, 1, false}},
        {"", std::nullopt},
        {"120 80 540 960", std::nullopt},                // a field short
        {"120 80 540 960 0 7", std::nullopt},            // one too many
        {"120 80 0 960 0", std::nullopt},                // no width
        {"120 80 -540 960 0", std::nullopt},             // negative
        {"120 80 32769 960 0", std::nullopt},            // past any screen
        {"120 80 540 960 2", std::nullopt},              // full screen is 0 or 1
        {"2000000 80 540 960 0", std::nullopt},          // far off every display
        {"120  80 540 960 0", std::nullopt},             // two spaces
        {"120 80 540 960 0 ", std::nullopt},             // a space at the end
        {"120 80 5x0 960 0", std::nullopt},              // not a number
        {"99999999999999999999 0 1 1 0", std::nullopt},  // past a long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WindowPlace::Parse(c.text), c.place);
        if (c.place) {
            // The round trip compares places and not text, because the line read may or may not
            // end in a line break.
            EXPECT_EQ(WindowPlace::Parse(c.place->Format()), c.place);
        }
    }
}

TEST(WindowPlace, IsFittedWhollyOntoTheDisplaysThereAreNow) {
    // The first area is the main display, the second stands to its right and is less high.
    const std::vector<Area> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        WindowPlace kept;
        std::vector<Area> areas;
        WindowPlace fitted;
    } cases[] = {
        {"where it was", {100, 50, 540, 960, false}, two, {100, 50, 540, 960, false}},
        {"on the second display", {2000, 10, 540, 960, false}, two, {2000, 10, 540, 960, false}},
        {"its display is gone: onto the main one",
         {3500, 100, 540, 960, true},
         {{0, 0, 1366, 728}},
         {826, 0, 540, 728, true}},
        {"hanging off the foot", {100, 900, 540, 960, false}, two, {100, 80, 540, 960, false}},
        {"its middle off every display: onto the main one",
         {1700, 900, 540, 960, false},
         two,
         {1380, 80, 540, 960, false}},
        {"larger than the display", {0, 0, 4000, 3000, false}, two, {0, 0, 1920, 1040, false}},
        {"smaller than the least: grown",
         {10, 10, 100, 100, false},
         two,
         {10, 10, 270, 480, false}},
        {"a display smaller than the least",
         {0, 0, 540, 960, false},
         {{0, 0, 200, 300}},
         {0, 0, 200, 300, false}},
        {"no display known: as kept", {5, 6, 7, 8, false}, {}, {5, 6, 7, 8, false}},
    };
    // A window whose middle lies on no display goes to the first one. There its size is brought to
    // at least 270 x 480 and at most the display, which wins if the two conflict, and then it is
    // pushed inside. For {1700, 900, 540, 960} the middle is (1970, 1380), off both, so x becomes
    // 1920 - 540 = 1380 and y 1040 - 960 = 80.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kept.FittedTo(c.areas, 270, 480), c.fitted);
    }
}

TEST(WindowPlace, IsKeptInAFileAndABrokenOneIsNoPlace) {
    const auto dir = FreshTestFolder("window-place");
    std::filesystem::create_directories(dir);
    const auto file = dir / "window.txt";
    EXPECT_EQ(WindowPlace::Load(file), std::nullopt) << "none kept yet";

    const WindowPlace place{-300, 40, 800, 600, true};
    ASSERT_TRUE(place.Save(file));
    EXPECT_EQ(WindowPlace::Load(file), place);
    const WindowPlace moved{10, 20, 640, 480, false};
    ASSERT_TRUE(moved.Save(file));
    EXPECT_EQ(WindowPlace::Load(file), moved) << "the newer place replaces the older";
    // Save writes a second file and renames it over the old one; a leftover would mean that the
    // rename did not happen.
    EXPECT_FALSE(std::filesystem::exists(dir / "window.txt.new"));

    struct Broken {
        const char* name;
        std::string bytes;
    } broken[] = {{"empty", ""},
                  {"cut short", "10 20 64"},
                  {"not ours", "<html>"},
                  {"too long for a line", std::string(4096, '1')}};
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        // The stream is a temporary, so it is closed at the end of this statement and the bytes
        // are in the file before Load reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << b.bytes;
        EXPECT_EQ(WindowPlace::Load(file), std::nullopt);
    }

    // Not a plain file: never opened (a FIFO would wait for a writer for ever).
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(WindowPlace::Load(file), std::nullopt);
    // Writing into the FIFO itself would wait for a reader. The rename replaces the name instead,
    // so a plain file stands there afterwards and can be loaded.
    EXPECT_TRUE(moved.Save(file)) << "a new file is renamed over it";
    EXPECT_EQ(WindowPlace::Load(file), moved);
    std::filesystem::remove_all(dir);
}

}  // namespace
