// Value helpers and the random pick.
#include "game/ui/Utilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using namespace Utilities;

// digit is how many trailing decimal digits become zero: with 2, 1234 / 100 * 100 gives 1200.
struct FloorCase {
    int value, digit, expected;
};

class FloorToCases : public ::testing::TestWithParam<FloorCase> {};

// Despite its name the function cuts toward zero: -1299 with 2 digits gives -1200, where a true
// floor would give -1300.
TEST_P(FloorToCases, TruncatesTowardZero) {
    const FloorCase& c = GetParam();
    EXPECT_EQ(FloorTo(c.value, c.digit), c.expected) << c.value << " to " << c.digit << " digits";
}

// The edges: 0 digits leave the value alone and a negative count gives 0. Nine digits still work
// at both ends of int, since 10^9 fits. 10^10 is larger than any int, so ten digits leave 0 and
// must not overflow on the way.
INSTANTIATE_TEST_SUITE_P(Values, FloorToCases,
                         ::testing::Values(FloorCase{1234, 2, 1200}, FloorCase{-1234, 2, -1200},
                                           FloorCase{-1299, 2, -1200}, FloorCase{1234, 0, 1234},
                                           FloorCase{99, 2, 0}, FloorCase{-99, 2, 0},
                                           FloorCase{1234, -1, 0},
                                           FloorCase{INT_MAX, 9, 2000000000},
                                           FloorCase{INT_MIN, 9, -2000000000},
                                           FloorCase{INT_MAX, 10, 0}));

TEST(VectorHelpers, ReplaceOnlyTheNamedComponents) {
    const eng::Vec3 v{1, 2, 3};
    EXPECT_EQ(WithX(v, 9), (eng::Vec3{9, 2, 3}));
    EXPECT_EQ(WithY(v, 9), (eng::Vec3{1, 9, 3}));
    EXPECT_EQ(WithZ(v, 9), (eng::Vec3{1, 2, 9}));
    EXPECT_EQ(WithXY(v, 8, 9), (eng::Vec3{8, 9, 3}));
    EXPECT_EQ(WithXZ(v, 8, 9), (eng::Vec3{8, 2, 9}));
    EXPECT_EQ(WithYZ(v, 8, 9), (eng::Vec3{1, 8, 9}));
    const eng::Vec2 w{1, 2};
    EXPECT_EQ(WithX(w, 9), (eng::Vec2{9, 2}));
    EXPECT_EQ(WithY(w, 9), (eng::Vec2{1, 9}));
    // Given a Vec2, WithZ has no component to replace, so it adds one and returns a Vec3.
    EXPECT_EQ(WithZ(w, 9), (eng::Vec3{1, 2, 9}));
    EXPECT_EQ(WithAlpha(eng::Color{0.1f, 0.2f, 0.3f, 1}, 0.5f),
              (eng::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

// The second component of the Vec2 holds z, not y. The height is lost on the way there, so the way
// back uses 0 unless the caller gives one.
TEST(VectorHelpers, GroundPlaneRoundTrip) {
    EXPECT_EQ(ToXZ({1, 2, 3}), (eng::Vec2{1, 3}));
    EXPECT_EQ(ToXZtoXYZ({1, 3}), (eng::Vec3{1, 0, 3}));
    EXPECT_EQ(ToXZtoXYZ({1, 3}, 7.f), (eng::Vec3{1, 7, 3}));
}

TEST(RangeHelpers, LerbAndClampStayInsideTheRange) {
    // The fraction is held between 0 and 1: -1 gives the first end and 3 the second, while 0.25
    // gives 10 + 0.25 * 10 = 12.5.
    EXPECT_EQ(Lerb({10, 20}, -1.f), 10.f);
    EXPECT_EQ(Lerb({10, 20}, 0.25f), 12.5f);
    EXPECT_EQ(Lerb({10, 20}, 3.f), 20.f);
    // A reversed range runs downward from its first end: 20 - 0.25 * 10 = 17.5.
    EXPECT_EQ(Lerb({20, 10}, 0.25f), 17.5f);
    EXPECT_EQ(Clamp(eng::Vec2{1, 2}, 0.5f), 1.f);
    EXPECT_EQ(Clamp(eng::Vec2{1, 2}, 1.5f), 1.5f);
    EXPECT_EQ(Clamp(eng::Vec2{1, 2}, 7.f), 2.f);
    // std::clamp requires the low end first. The ends are not sorted here either, which would give
    // 2: for 7 the second component decides, so the result is 1.
    EXPECT_EQ(Clamp(eng::Vec2{2, 1}, 7.f), 1.f) << "a reversed range is not undefined behaviour";
    EXPECT_EQ(Clamp(eng::Vec2Int{-3, 3}, -9), -3);
}

TEST(RangeHelpers, RandomWithInCoversTheRangeInEitherOrder) {
    eng::Random::InitState(7);
    std::set<int> ints;
    // With three possible values, 300 draws from a fixed seed are enough to see them all, and the
    // run is repeatable.
    for (int i = 0; i < 300; ++i) ints.insert(RandomWithIn(eng::Vec2Int{3, 0}));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2})) << "the larger end is excluded";
    // With equal ends, leaving out the larger one leaves no value at all, so the end itself is
    // returned.
    EXPECT_EQ(RandomWithIn(eng::Vec2Int{4, 4}), 4);
    for (int i = 0; i < 300; ++i) {
        const float f = RandomWithIn(eng::Vec2{5, 2});
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 5.f);
    }
    EXPECT_EQ(RandomWithIn(eng::Vec2{1.5f, 1.5f}), 1.5f) << "both ends are included";
}

// The segment runs from the origin to vec. endNearest is true when the nearest point is either of
// its ends, the origin included, and false for a point in between.
struct NearestCase {
    std::string name;
    eng::Vec2 vec, point, nearest;
    float distance;
    bool endNearest;
};

class NearestPoint : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPoint, FindsTheNearestPointOfTheSegment) {
    const NearestCase& c = GetParam();
    float distance = -1;
    // Starts as the opposite of the expected answer, and distance as a value no distance can have,
    // so an output the function fails to write is noticed.
    bool endNearest = !c.endNearest;
    const eng::Vec2 p = GetNearestPointToVector(c.vec, c.point, distance, endNearest);
    EXPECT_NEAR(p.x, c.nearest.x, 1e-4f);
    EXPECT_NEAR(p.y, c.nearest.y, 1e-4f);
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    EXPECT_EQ(endNearest, c.endNearest);
    float shortDistance = -1;
    // The shorter overloads are compared exactly, without a tolerance, because they must give the
    // very same numbers as the full one.
    EXPECT_EQ(GetNearestPointToVector(c.vec, c.point, shortDistance), p);
    EXPECT_EQ(shortDistance, distance);
    EXPECT_EQ(GetNearestPointToVector(c.vec, c.point), p);
}

// The point is projected on the segment as dot(point, vec) / dot(vec, vec), held between 0 and 1.
// SlantedSegment: (-6 + 56) / 100 = 0.5 gives {3, 4}, at distance 5 from {-1, 7}. BeyondTheEnd:
// 130 / 100 is cut to 1, the tip. SquareToTheOrigin lands exactly on 0 and still counts as an end.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestPoint,
    ::testing::Values(NearestCase{"BehindTheOrigin", {10, 0}, {-3, 4}, {0, 0}, 5, true},
                      NearestCase{"SquareToTheOrigin", {10, 0}, {0, 5}, {0, 0}, 5, true},
                      NearestCase{"BeyondTheEnd", {10, 0}, {13, 4}, {10, 0}, 5, true},
                      NearestCase{"OverTheSegment", {10, 0}, {4, 3}, {4, 0}, 3, false},
                      NearestCase{"SlantedSegment", {6, 8}, {-1, 7}, {3, 4}, 5, false},
                      NearestCase{"OnTheSegment", {0, 10}, {0, 4}, {0, 4}, 0, false}),
    [](const auto& info) { return info.param.name; });

class GetRandomTest : public EngineTest {};

TEST_F(GetRandomTest, PicksEveryElementAndReportsItsIndex) {
    eng::Random::InitState(11);
    const std::vector<std::string> texts{"GREAT", "AWESOME", "SUPER", "AMAZING"};
    std::set<int> seen;
    // 200 draws over four texts make a missed one very unlikely, and the fixed seed keeps the
    // outcome the same on each run.
    for (int i = 0; i < 200; ++i) {
        // Reset for each draw to a value that is no index, so a pick that leaves it unset fails at
        // once.
        int index = -1;
        const std::string pick = GetRandom(texts, index);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        EXPECT_EQ(pick, texts[index]);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(GetRandomTest, SequencesWithoutIndexingAreCopiedFirst) {
    eng::Random::InitState(3);
    const std::list<int> numbers{10, 20, 30};
    // Not const, because a filter view can only be walked through a non-const object. Like the
    // list it has no operator[], and it does not know its size either.
    auto odd = std::views::iota(0, 10) | std::views::filter([](int n) { return n % 2 == 1; });
    for (int i = 0; i < 50; ++i) {
        int index = -1;
        const int n = GetRandom(numbers, index);
        // Ties the index to the element: index 1 in the list is 20. Among the odd numbers 1, 3, 5,
        // 7, 9 below, index 3 is 7.
        EXPECT_EQ(n, (index + 1) * 10);
        const int o = GetRandom(odd, index);
        EXPECT_EQ(o, 2 * index + 1);
    }
}

TEST_F(GetRandomTest, TheSameSeedGivesTheSamePicks) {
    const std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    auto draw = [&] {
        // Seeding inside the lambda puts the shared generator back to the same start before each
        // list of picks.
        eng::Random::InitState(42);
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) picks.push_back(GetRandom(v));
        return picks;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(GetRandomTest, AnEmptySequenceIsACallerError) {
    // There is no element to return, so the call throws and does not make up a default value.
    EXPECT_THROW(GetRandom(std::vector<int>{}), eng::EngineError);
}

}  // namespace

namespace {

// Digits are cut, not rounded, so 999999 stays 999K and does not turn into 1M. Below ten units one
// decimal is kept unless it is 0: 1234 gives 1.2K but 1099 gives 1K. From ten units on there is
// none, so 99999 gives 99K. A minus sign comes on top of the four characters. Q, for 10^15, is the
// largest unit used here, so bigger values just get more digits before it.
TEST(ShortNumber, FitsFourCharactersAndNeverReadsMoreThanTheValue) {
    const std::pair<long long, const char*> cases[] = {{0, "0"},
                                                       {7, "7"},
                                                       {999, "999"},
                                                       {1000, "1K"},
                                                       {1049, "1K"},
                                                       {1099, "1K"},
                                                       {1234, "1.2K"},
                                                       {9999, "9.9K"},
                                                       {10000, "10K"},
                                                       {99999, "99K"},
                                                       {999999, "999K"},
                                                       {1000000, "1M"},
                                                       {1250000, "1.2M"},
                                                       {999999999, "999M"},
                                                       {2147483647, "2.1B"},
                                                       {-1234, "-1.2K"}};
    for (auto [value, text] : cases) EXPECT_EQ(Utilities::ShortNumber(value), text) << value;
    // Far past any balance, and the one value without a positive twin: no overflow.
    EXPECT_EQ(Utilities::ShortNumber(LLONG_MIN), "-9223Q");
}

}  // namespace
