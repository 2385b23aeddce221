/*
 * Checks where layout groups place their children and how a scroll view moves its content. The
 * layout tests call Rebuild themselves and compare screen rectangles. The scroll tests share a
 * fixture with a long column of counting buttons inside a shorter viewport, then feed drags,
 * flicks and wheel turns frame by frame and read back the content position, the velocity and the
 * clicks.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::RectF;
using eng::Vec2;

TEST_F(UiTest, VerticalLayoutStacksChildrenFromTheTopWithSpacing) {
    auto* column = Box("column", Root(), {0, 0}, {600, 1000});  // top edge at y = 460
    auto* layout = column->AddComponent<eng::ui::VerticalLayoutGroup>();
    layout->SetPadding({.left = 0, .right = 0, .top = 20, .bottom = 0});
    layout->SetSpacing(10);
    layout->SetChildAlignment(eng::TextAnchor::UpperCenter);
    auto* a = Box("a", column, {0, 0}, {200, 100});
    auto* b = Box("b", column, {0, 0}, {400, 50});
    layout->Rebuild();
    RectF ra = a->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    RectF rb = b->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    // The top edge 460 plus padding 20 gives y = 480, and 540 less half the width gives x = 440.
    // The next box starts at 480 + 100 + 10 = 590.
    EXPECT_EQ(ra, (RectF{440, 480, 200, 100}));
    EXPECT_EQ(rb, (RectF{340, 590, 400, 50}));
}

TEST_F(UiTest, GridFillsRowsLeftToRightAndGrowsToFitItsChildren) {
    auto* grid = eng::ui::CreateUiObject("grid", Root());
    // Anchor and pivot are both at the top middle, so when the height grows from 10 the grid
    // extends downwards and its top stays at y = 0.
    grid->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 1}, {0, 0}, {1000, 10}, {0.5f, 1});
    auto* g = grid->AddComponent<eng::ui::GridLayoutGroup>();
    g->SetCellSize({200, 150});
    g->SetSpacing({20, 30});
    g->SetColumnCount(4);
    g->SetFitContentHeight(true);
    std::vector<eng::GameObject*> tiles;
    for (int i = 0; i < 10; ++i) tiles.push_back(Box("t" + std::to_string(i), grid, {}, {1, 1}));
    g->Rebuild();
    auto rect = [](eng::GameObject* go) {
        return go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    };
    // The 1000 wide grid starts at x = 40. Tile 3 is at 40 + 3 * 220 = 700; tile 5 is in the
    // second row and column, at 40 + 220 = 260 and 150 + 30 = 180. The cell size replaces the
    // tiles' own 1 x 1.
    EXPECT_EQ(rect(tiles[0]), (RectF{40, 0, 200, 150}));
    EXPECT_EQ(rect(tiles[3]), (RectF{700, 0, 200, 150}));
    EXPECT_EQ(rect(tiles[5]), (RectF{260, 180, 200, 150}));
    // Three rows: the grid's own height follows.
    EXPECT_FLOAT_EQ(grid->GetComponent<eng::ui::RectTransform>()->Size().y, 3 * 150 + 2 * 30);
}

// Ten items of 300 fill 3000 units of content behind a viewport of 1000, which leaves 2000 to
// scroll. Item i starts at content y 300 * i, and its clicks go to clicks[i].
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = Box("view", Root(), {0, 0}, {800, 1000});  // screen y 460 .. 1460
        scroll = view->AddComponent<eng::ui::ScrollRect>();
        auto* content = eng::ui::CreateUiObject("content", view);
        content->GetComponent<eng::ui::RectTransform>()->SetSizeDelta({0, 3000});
        scroll->SetContent(content->GetComponent<eng::ui::RectTransform>());
        auto* col = content->AddComponent<eng::ui::VerticalLayoutGroup>();
        col->SetChildAlignment(eng::TextAnchor::UpperCenter);
        for (int i = 0; i < 10; ++i)
            items.push_back(
                CountingButton("item" + std::to_string(i), content, {}, {800, 300}, &clicks[i]));
        // Nothing here calls Rebuild, so this frame gives the layout its chance to place the items
        // before a test taps them.
        Step();
    }
    eng::GameObject* view = nullptr;
    eng::ui::ScrollRect* scroll = nullptr;
    std::vector<eng::ui::Button*> items;
    int clicks[10] = {};
};

TEST_F(ScrollTest, ItemsOutsideTheViewportAreNotClickable) {
    // Item 4 lies at content y 1200 .. 1500: below the viewport's bottom edge (1000).
    TapScreen({540, 460 + 1300});
    EXPECT_EQ(clicks[4], 0);
    TapScreen({540, 460 + 150});
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndCancelsTheButtonPress) {
    // The press is at content y 1300 - 460 = 840, on item 2. The content follows the finger, so
    // the same item is still beneath it at the release, and only the drag prevents a click.
    eng::Input::FeedPointerDown({540, 1300});
    Step();
    eng::Input::FeedPointerMove({540, 1000});
    Step();
    eng::Input::FeedPointerMove({540, 700});
    Step();
    Step();  // the finger rests before it lifts: no flick
    eng::Input::FeedPointerUp({540, 700});
    Step();
    EXPECT_EQ(clicks[2] + clicks[3] + clicks[4], 0);
    // Dragged 600 px up: the content scrolled 600 units down (scale 1).
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, 600, 0.5f);
    TapScreen({540, 460 + 150});  // item 2 (600 .. 900) is now at the top
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
    eng::Input::FeedPointerDown({540, 1300});
    Step();
    eng::Input::FeedPointerMove({540, 1250});
    Step();
    // Lifting while still moving, with no resting frame before it, leaves the content with a
    // velocity.
    eng::Input::FeedPointerUp({540, 1200});
    Step();
    float released = scroll->Content()->AnchoredPosition().y;
    float v0 = scroll->Velocity().y;
    Step(10);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, released);
    EXPECT_LT(scroll->Velocity().y, v0);
}

TEST_F(ScrollTest, WheelAndNormalizedPositionStayWithinTheContent) {
    // Position 1 is the top of the content and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    eng::Input::FeedPointerMove({540, 900});
    eng::Input::FeedScroll(-2);  // wheel down twice
    Step();
    // Two wheel steps of 120 units each.
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 240);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 2000);
    // Already at the bottom, 3000 - 1000 = 2000, so five more steps must not move the content.
    eng::Input::FeedScroll(-5);
    Step();
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, 2000);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

}  // namespace
