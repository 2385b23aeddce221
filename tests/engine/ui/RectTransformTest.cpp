/*
 * Checks where a UI box lands on the screen for given anchors, pivot, size and offset, and how the
 * canvas scale follows the window. The placement tests build objects under the fixture's Root(),
 * set their layout and read ScreenRect(), which answers in screen pixels with y down although
 * positions are given with y up. The canvas reference is 1080 by 1920, so at that window size one
 * unit is one pixel. Tests that set no window size count on that one.
 */
#include "engine/core/Screen.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::RectF;
using eng::Vec2;

// Anchors are shares of the parent, from 0 to 1 with y up. On each axis the size is the anchor
// span times the parent's size plus sizeDelta, and anchoredPosition moves the pivot away from its
// place between the anchors.
struct PlaceCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    int screenW, screenH;
    RectF expected;  // screen pixels, y down
};

// UiTest is already a gtest fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class RectTransformPlacement : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RectTransformPlacement, LandsOnTheExpectedScreenPixels) {
    const PlaceCase& c = GetParam();
    eng::Screen::SetSize(c.screenW, c.screenH);
    auto* go = eng::ui::CreateUiObject("box", Root());
    auto* rt = go->GetComponent<eng::ui::RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    RectF r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
}

// In bottom_stretch the anchors span the full width: 1080 - 40 = 1040 wide with 20 left on each
// side, and 200 high from the bottom edge, so y is 1920 - 200 = 1720. The lambda puts the case
// name into the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformPlacement,
    ::testing::Values(
        PlaceCase{"centred",
                  {.5f, .5f},
                  {.5f, .5f},
                  {.5f, .5f},
                  {200, 100},
                  {0, 0},
                  1080,
                  1920,
                  {440, 910, 200, 100}},
        // y is up in canvas units: +300 moves the box towards the top of the screen.
        PlaceCase{"moved_up",
                  {.5f, .5f},
                  {.5f, .5f},
                  {.5f, .5f},
                  {200, 100},
                  {0, 300},
                  1080,
                  1920,
                  {440, 610, 200, 100}},
        PlaceCase{"top_left_corner",
                  {0, 1},
                  {0, 1},
                  {0, 1},
                  {100, 50},
                  {10, -20},
                  1080,
                  1920,
                  {10, 20, 100, 50}},
        PlaceCase{"bottom_stretch",
                  {0, 0},
                  {1, 0},
                  {.5f, 0},
                  {-40, 200},
                  {0, 0},
                  1080,
                  1920,
                  {20, 1720, 1040, 200}},
        PlaceCase{"full_stretch",
                  {0, 0},
                  {1, 1},
                  {.5f, .5f},
                  {0, 0},
                  {0, 0},
                  1080,
                  1920,
                  {0, 0, 1080, 1920}},
        // The default window is half the reference size: everything scales by one half.
        PlaceCase{"half_screen",
                  {0, 1},
                  {0, 1},
                  {0, 1},
                  {100, 50},
                  {10, -20},
                  540,
                  960,
                  {5, 10, 50, 25}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, StretchWithMarginsInsetsEachEdge) {
    auto* go = eng::ui::CreateUiObject("panel", Root());
    // The order is left, top, right, bottom: 10 + 30 comes off the width and 20 + 40 off the
    // height.
    go->GetComponent<eng::ui::RectTransform>()->Stretch(10, 20, 30, 40);
    RectF r = go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    EXPECT_EQ(r, (RectF{10, 20, 1080 - 40, 1920 - 60}));
}

TEST_F(UiTest, ParentScaleShrinksChildrenAboutTheParentPivot) {
    auto* panel = Box("panel", Root(), {0, 0}, {400, 400});
    auto* child = Box("child", panel, {100, 0}, {100, 100});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectF r = child->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    // Centre 540 + 100 * 0.5, size 100 * 0.5.
    EXPECT_FLOAT_EQ(r.Center().x, 590);
    EXPECT_FLOAT_EQ(r.Center().y, 960);
    EXPECT_FLOAT_EQ(r.w, 50);
}

TEST_F(UiTest, CanvasMatchBlendsWidthAndHeightForOtherAspects) {
    // A window twice the reference width: matching the height keeps scale 1, the width 2.
    canvas->SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(2160, 1920), 1);
    canvas->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(2160, 1920), 2);
    // The blend is geometric: halfway between 1 and 2 gives the square root of 2, not 1.5.
    canvas->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas->ScaleFactor(2160, 1920), 1.41421f, 1e-4f);
}

TEST_F(UiTest, AFittingCanvasKeepsTheWholeReferenceOnScreenAndAnchorsReachTheEdges) {
    canvas->SetFitReference(true);
    // Matching the height would scale a 390 by 844 window by 844 / 1920, leaving about 887 units
    // of width, too few for 1080. Fitting takes 390 / 1080, which leaves 1080 by about 2337.
    canvas->SetMatchWidthOrHeight(1);  // left aside while fitting
    struct Case {
        int w, h;
        float scale;  // the smaller of width / 1080 and height / 1920
    };
    const Case cases[] = {{390, 844, 390.f / 1080},
                          {1920, 1080, 1080.f / 1920},
                          {1080, 1920, 1},
                          {2560, 1080, 1080.f / 1920}};
    auto* top = eng::ui::CreateUiObject("top", Root());
    top->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 1}, {0, 0}, {1080, 100});
    auto* bottom = eng::ui::CreateUiObject("bottom", Root());
    bottom->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0}, {0, 0}, {1080, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        const eng::Vec2 size = canvas->Size();
        EXPECT_GE(size.x, 1080 - 0.01f);
        EXPECT_GE(size.y, 1920 - 0.01f);
        // A row of the reference's width fits, at the top and the bottom edge.
        const RectF t = top->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        const RectF b = bottom->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        EXPECT_NEAR(t.y, 0, 0.01f);
        EXPECT_NEAR(b.YMax(), float(c.h), 0.01f);
        EXPECT_LE(t.w, float(c.w) + 0.01f);
    }
    // The size lives in Screen, not in the fixture, so the reference size is put back.
    eng::Screen::SetSize(1080, 1920);
}

}  // namespace
