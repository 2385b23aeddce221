/*
 * Builds draw lists from small live scenes and checks the order, rectangles, colours and text
 * sizes of the commands. The fixture supplies a camera and a one-unit sprite; tests add world
 * sprites with Put or UI boxes under the canvas root, then call Build. Building reads the scene as
 * it stands, so a test may change an object and build again to see the difference. The last test
 * needs no draw list and checks the text version counter alone.
 */
#include <cmath>

#include "engine/anim/CanvasGroup.h"
#include "engine/core/Camera.h"
#include "engine/frame/SceneDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::DrawCommand;
using eng::RectF;

// Expected numbers in these tests start from the centre of the 1080 x 1920 screen, (540, 960).
// Screen y grows downwards while world and canvas y grow upwards.
class SceneDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
        // The orthographic size is half the visible height: 1920 / (2 * 9.6) = 100.
        cam->SetOrthographicSize(9.6f);  // 100 px per unit on the 1920-high screen
        // 50 pixels at 50 pixels per unit make a sprite one unit wide, so 100 px on this screen at
        // scale 1.
        sprite =
            eng::Sprite::Create(eng::Image(50, 50, {255, 255, 255, 255}), {.pixelsPerUnit = 50});
    }
    eng::DrawList Build() {
        // A new list for each call, so commands of an earlier build cannot be counted again.
        eng::DrawList list;
        eng::SceneDraw::Build(list, 1080, 1920, cam, true);
        return list;
    }
    eng::SpriteRenderer* Put(const char* name, eng::Vec3 at, int order) {
        auto* r = eng::GameObject::Create(name)->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(order);
        r->transform().SetPosition(at);
        return r;
    }
    eng::Camera* cam = nullptr;
    eng::SpritePtr sprite;
};

TEST_F(SceneDrawTest, ASpriteLandsWhereTheCameraProjectsItsPosition) {
    Put("ball", {2, -1, 0}, 0)->transform().SetLocalScale({1.5f, 1.5f, 1});
    auto list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // 1 unit wide at ppu 50, scaled 1.5: 150 px, centred at (540 + 200, 960 + 100).
    ExpectRect(list.commands[0].dst, {740 - 75, 1060 - 75, 150, 150});
    // The same point by way of the camera, so the drawing and the camera's own projection cannot
    // drift apart unnoticed.
    auto s = cam->WorldToScreenPoint({2, -1, 0});
    EXPECT_FLOAT_EQ(list.commands[0].dst.Center().x, s.x);
}

TEST_F(SceneDrawTest, SortingOrderDecidesWhatIsOnTopNotCreationOrder) {
    // All three share one position and are created in the order 5, -1, 0, so neither depth nor
    // creation order could give the expected -1, 0, 5. The colours tell the commands apart.
    auto* front = Put("front", {0, 0, 0}, 5);
    auto* back = Put("back", {0, 0, 0}, -1);
    auto* mid = Put("mid", {0, 0, 0}, 0);
    front->SetColor({1, 0, 0, 1});
    back->SetColor({0, 1, 0, 1});
    mid->SetColor({0, 0, 1, 0.5f});
    auto list = Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].color, back->GetColor());
    EXPECT_EQ(list.commands[1].color, mid->GetColor());
    EXPECT_EQ(list.commands[2].color, front->GetColor());
}

TEST_F(SceneDrawTest, UiIsDrawnAfterTheWorldAndAFillAmountCutsTheImage) {
    // Even a sorting order of 1000 must not lift a world sprite above the canvas.
    Put("ball", {0, 0, 0}, 1000);
    auto* bar = Box("bar", Root(), {0, 0}, {400, 40})->GetComponent<eng::ui::Image>();
    bar->SetSprite(eng::Sprite::Create(eng::Image(100, 10, {255, 255, 255, 255})));
    bar->SetType(eng::ui::ImageType::Filled);
    bar->SetFillAmount(0.25f);
    auto list = Build();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Sprite);
    const DrawCommand& c = list.commands[1];
    // The 400 x 40 bar centred at (540, 960) starts at (340, 940). A quarter of it is 100 px wide,
    // and the source is cut by the same share, 25 of 100 px, so the picture is cropped and not
    // squeezed.
    EXPECT_EQ(c.dst, (RectF{340, 940, 100, 40}));
    EXPECT_EQ(c.src, (RectF{0, 0, 25, 10}));
}

TEST_F(SceneDrawTest, ASlicedPanelKeepsItsCornersAtPixelSize) {
    auto* panel = Box("panel", Root(), {0, 0}, {600, 400})->GetComponent<eng::ui::Image>();
    panel->SetSprite(eng::Sprite::Create(eng::Image(90, 90, {255, 255, 255, 255}),
                                         {.border = {30, 30, 30, 30}}));
    panel->SetType(eng::ui::ImageType::Sliced);
    auto list = Build();
    ASSERT_EQ(list.commands.size(), 9u);
    // The nine pieces come row by row from the top left, so 0, 4 and 8 are the diagonal. The panel
    // covers x 240 to 840 and y 760 to 1160; taking 30 px off each side leaves a middle of 540 x
    // 340.
    EXPECT_EQ(list.commands[0].dst, (RectF{240, 760, 30, 30}));    // top-left corner
    EXPECT_EQ(list.commands[4].dst, (RectF{270, 790, 540, 340}));  // stretched middle
    EXPECT_EQ(list.commands[8].dst, (RectF{810, 1130, 30, 30}));   // bottom-right corner
}

TEST_F(SceneDrawTest, SlicedPiecesMeetOnWholePixelsAtAnyScale) {
    // A panel whose edges and borders fall between pixels (a small window's scale).
    auto* panel =
        Box("panel", Root(), {0.3f, -0.45f}, {600.6f, 400.3f})->GetComponent<eng::ui::Image>();
    panel->SetSprite(eng::Sprite::Create(eng::Image(90, 90, {255, 255, 255, 255}),
                                         {.border = {30.4f, 30.4f, 30.4f, 30.4f}}));
    panel->SetType(eng::ui::ImageType::Sliced);
    auto list = Build();
    ASSERT_EQ(list.commands.size(), 9u);
    // Piece i stands in column i % 3 and row i / 3, so i - 1 is its left neighbour and i - 3 the
    // one above. The first column and the first row have no such neighbour and are skipped.
    for (std::size_t i = 0; i < 9; ++i) {
        const RectF d = list.commands[i].dst;
        for (float v : {d.x, d.y, d.XMax(), d.YMax()}) EXPECT_FLOAT_EQ(v, std::round(v)) << i;
        // Each piece starts where the one to its left (and the one above) ends: no seam.
        if (i % 3) {
            EXPECT_FLOAT_EQ(d.x, list.commands[i - 1].dst.XMax()) << i;
        }
        if (i >= 3) {
            EXPECT_FLOAT_EQ(d.y, list.commands[i - 3].dst.YMax()) << i;
        }
    }
}

TEST_F(SceneDrawTest, APopInScalesTheLabelWithoutChangingItsPixelSize) {
    auto* panel = Box("panel", Root(), {0, 0}, {600, 400});
    auto* label = eng::ui::CreateUiObject("label", panel);
    label->GetComponent<eng::ui::RectTransform>()->Stretch();
    auto* text = label->AddComponent<eng::ui::Text>();
    text->SetText("Level 12");
    text->SetFontSize(60);
    // The scale is set on the parent, so the label has to inherit it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto list = Build();
    // The label is a child of the panel and is drawn after it, which makes its command the last
    // one.
    const DrawCommand& c = list.commands.back();
    ASSERT_EQ(c.kind, DrawCommand::Kind::Text);
    // The text is still rendered at 60 px and the shrinking is left to textScale, so an animated
    // scale does not ask for a new text size on each frame. The rectangle does shrink: 600 * 0.5 =
    // 300.
    EXPECT_EQ(c.textPixelSize, 60);
    EXPECT_FLOAT_EQ(c.textScale, 0.5f);
    EXPECT_EQ(c.dst.w, 300);
}

TEST_F(SceneDrawTest, AFadingGroupFadesItsChildrenAndAZeroAlphaDrawsNothing) {
    auto* panel = Box("panel", Root(), {0, 0}, {600, 400});
    Box("child", panel, {0, 0}, {100, 100});
    auto* group = panel->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0.5f);
    auto list = Build();
    // The panel is command 0 and the child command 1; the group sits on the panel, so the child's
    // 0.5 is inherited.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[1].color.a, 0.5f);
    group->SetAlpha(0);
    // At zero alpha the commands are left out altogether, not added as invisible ones.
    EXPECT_TRUE(Build().commands.empty());
}

TEST_F(SceneDrawTest, ItemsScrolledOutOfTheirViewAreNotDrawnAtAll) {
    auto* view = Box("view", Root(), {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
    auto* content = eng::ui::CreateUiObject("content", view);
    // 2000 units of content in a view of 400 leave something to scroll.
    content->GetComponent<eng::ui::RectTransform>()->SetSizeDelta({0, 2000});
    scroll->SetContent(content->GetComponent<eng::ui::RectTransform>());
    // Rows 90 tall every 100 units, hanging from 50 below the content's top: the view shows
    // the first four.
    for (int row = 0; row < 20; ++row) {
        // Row n covers 50 + 100n to 140 + 100n below the content's top. With 0 to 400 in view, row
        // 3 (350 to 440) is cut by the edge and row 4 (450) lies outside.
        auto* item = eng::ui::CreateUiObject("item", content);
        item->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 1}, {0, -50.f - 100 * row},
                                                            {300, 90});
        item->AddComponent<eng::ui::Text>()->SetText(std::to_string(row));
    }
    auto count = [&] {
        int texts = 0;
        // Only texts are counted, because the view's own image adds a command too.
        for (auto& c : Build().commands) texts += c.kind == DrawCommand::Kind::Text;
        return texts;
    };
    EXPECT_EQ(count(), 4);
    // A row further down, the first row and the fifth each show a part of themselves.
    scroll->SetVerticalNormalizedPosition(1 - 100.f / scroll->ScrollRange().y);
    EXPECT_EQ(count(), 5);
}

TEST_F(UiTest, TextVersionMovesOnlyWhenTheRenderedPixelsWould) {
    auto* t = eng::ui::CreateUiObject("t", Root())->AddComponent<eng::ui::Text>();
    auto v = t->Version();
    // There are no letters to draw yet, so none of these three calls may count as a change.
    t->SetText("");
    t->SetFontSize(48);
    t->SetColor(eng::Color::White());
    EXPECT_EQ(t->Version(), v);
    t->SetText("Coins");
    EXPECT_GT(t->Version(), v);
    // Read again so that the colour is compared with the version after the new text; against the
    // old value the last check would pass without any effect of the colour.
    v = t->Version();
    t->SetColor({1, 0, 0, 1});
    EXPECT_GT(t->Version(), v);
}

}  // namespace
