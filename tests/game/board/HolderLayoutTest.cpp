/*
 * Checks the arithmetic that spreads holders over the board, sizes the camera to fit them and
 * picks a background entry. PositionsForHolders returns the points and writes the board width
 * through its last argument. CameraSizeFor takes that width, so each layout case tests the two in
 * sequence.
 */
#include "game/board/HolderLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    int count;
    std::vector<eng::Vec2> points;
    float expectWidth;
    float cameraSize;
};

class HolderLayoutCase : public ::testing::TestWithParam<LayoutCase> {};

// d = 2, a 1080 x 1920 screen, the board centred on the origin; figures to three decimals.
TEST_P(HolderLayoutCase, PlacesHoldersAndSizesTheCamera) {
    const LayoutCase& c = GetParam();
    // Starts at a value no case expects, so the check below also proves that the width is written
    // when there are no holders.
    float width = -1;
    const auto points = HolderLayout::PositionsForHolders(c.count, 2, {0, 0}, 1080, 1920, width);
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, c.points[i].x, 5e-4) << "holder " << i;
        EXPECT_NEAR(points[i].y, c.points[i].y, 5e-4) << "holder " << i;
    }
    EXPECT_FLOAT_EQ(width, c.expectWidth);
    EXPECT_NEAR(HolderLayout::CameraSizeFor(width, 1080, 1920), c.cameraSize, 5e-4);
}

std::vector<eng::Vec2> Row(std::vector<float> xs, float y) {
    std::vector<eng::Vec2> out;
    for (float x : xs) out.push_back({x, y});
    return out;
}

std::vector<eng::Vec2> Rows(std::vector<float> upper, float upperY, std::vector<float> lower,
                            float lowerY) {
    auto out = Row(std::move(upper), upperY);
    for (auto p : Row(std::move(lower), lowerY)) out.push_back(p);
    return out;
}

// Two rows lie evenly about y = -1, a third of width * 1920 / 1080 apart: for width 8 that is
// 14.222 / 3 = 4.741. The camera sizes fit width / 2 * 1920 / 1080 + 2, so 8 gives 7.111 + 2 =
// 9.111.
INSTANTIATE_TEST_SUITE_P(
    Cases, HolderLayoutCase,
    ::testing::Values(
        LayoutCase{"Three", 3, Row({-2, 0, 2}, -1), 8, 9.111f},
        LayoutCase{"Four", 4, Row({-3, -1, 1, 3}, -1), 8, 9.111f},
        LayoutCase{"Five", 5, Rows({-2, 0, 2}, 1.370f, {-1, 1}, -3.370f), 8, 9.111f},
        LayoutCase{"Seven", 7, Rows({-3, -1, 1, 3}, 1.963f, {-2, 0, 2}, -3.963f), 10, 10.889f},
        LayoutCase{"Twelve", 12,
                   Rows({-5, -3, -1, 1, 3, 5}, 3.148f, {-5, -3, -1, 1, 3, 5}, -5.148f), 14,
                   14.444f},
        LayoutCase{"None", 0, {}, 8, 9.111f}),
    [](const auto& info) { return std::string(info.param.name); });

// The five-holder case moved by (10, 4): -2 + 10 = 8 and 1.370 + 4 = 5.370.
TEST(HolderLayout, FollowsTheBoardCentre) {
    float width = 0;
    const auto points = HolderLayout::PositionsForHolders(5, 2, {10, 4}, 1080, 1920, width);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[0].x, 8, 1e-4);
    EXPECT_NEAR(points[0].y, 5.370f, 5e-4);
    EXPECT_NEAR(points[4].x, 11, 1e-4);
    EXPECT_NEAR(points[4].y, 0.630f, 5e-4);
}

struct EntryCase {
    int positions, listLength, entry;
};

// The entry is one less than the number of positions, held within the list: 5 gives 4, while 20 in
// a list of 16 stops at 15. An empty list has no entry to give and yields -1.
TEST(HolderLayout, BackgroundEntryIsClampedToTheList) {
    for (auto c : {EntryCase{0, 16, 0}, EntryCase{1, 16, 0}, EntryCase{5, 16, 4},
                   EntryCase{16, 16, 15}, EntryCase{20, 16, 15}, EntryCase{3, 0, -1}})
        EXPECT_EQ(HolderLayout::BackgroundEntryFor(c.positions, c.listLength), c.entry)
            << c.positions << " positions, " << c.listLength << " entries";
}

}  // namespace
