/*
 * Checks which background picture is shown and how it is scaled to cover the view. The fixture
 * sets up an orthographic camera and a SharedUIManager with two pictures, and the tests attach a
 * FillScreen to a sprite or to a UI image. The choice travels from ResourceManager::SetBG to that
 * sprite or image, and a frame has to run after the component is added before the picture or scale
 * is read. The last two tests skip FillScreen and question the manager's lookups directly, once
 * with an id that has no picture and once with the manager destroyed.
 */
#include "game/ui/FillScreen.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"
#include "support/EngineFixture.h"

namespace {

class FillScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
        // The expected scales rest on this number: the view is 10 units high and 10 * width /
        // height units wide.
        cam->SetOrthographicSize(5);  // a view 10 units high
        ui_ = eng::GameObject::Create("SharedUI")->AddComponent<SharedUIManager>();
        // Two 9:16 pictures, 18 x 32 units at scale 1.
        for (int i = 0; i < 2; ++i)
            ui_->_backgrounds.push_back(
                eng::Sprite::Create(eng::Image(90, 160), {.pixelsPerUnit = 5}));
    }
    // isImage keeps its default here, so the picture goes to the SpriteRenderer on the same
    // object.
    FillScreen* SpriteBackground() {
        auto* go = eng::GameObject::Create("Background");
        go->AddComponent<eng::SpriteRenderer>();
        return go->AddComponent<FillScreen>();
    }
    SharedUIManager* ui_ = nullptr;
};

TEST_F(FillScreenTest, CoversTheViewKeepingProportions) {
    struct Case {
        const char* screen;
        int w, h;
        float k;  // world view width or height over the picture's
        bool widthFills;
    };
    // k is the larger of view width / 18 and view height / 32, the smallest scale that leaves no
    // gap. At 1080 x 1920 the view is 5.625 wide and both ratios are 0.3125. At 1080 x 2340 it is
    // about 4.615 wide, so 0.3125 from the height beats 0.256. At 1536 x 2048 it is 7.5 wide, so
    // 0.4167 from the width wins.
    const Case cases[] = {
        {"9:16, equal aspects take the width path", 1080, 1920, 10.f * 1080 / 1920 / 18, true},
        {"9:19.5, picture wider than the screen", 1080, 2340, 10.f / 32, false},
        {"3:4 tablet, picture narrower", 1536, 2048, 10.f * 1536 / 2048 / 18, true},
    };
    FillScreen* fill = SpriteBackground();
    // One component goes through all the sizes, so this also shows that the scale follows a window
    // that changes while the game runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        eng::Screen::SetSize(c.w, c.h);
        Step();
        const eng::Vec3 s = fill->transform().LocalScale();
        EXPECT_FLOAT_EQ(s.x, c.k);
        EXPECT_FLOAT_EQ(s.y, c.k);
        EXPECT_FLOAT_EQ(s.z, c.k);
        const float viewW = 10.f * float(c.w) / float(c.h), viewH = 10.f;
        // Both sides must reach the view's edges, with a little room for float rounding. The check
        // after these pins the filling side to an exact fit, so a scale that is merely too big
        // fails as well.
        EXPECT_GE(18 * s.x, viewW - 1e-4f);
        EXPECT_GE(32 * s.y, viewH - 1e-4f);
        EXPECT_NEAR(c.widthFills ? 18 * s.x : 32 * s.y, c.widthFills ? viewW : viewH, 1e-4f);
    }
}

TEST_F(FillScreenTest, FollowsTheBackgroundChoiceWhileEnabled) {
    FillScreen* fill = SpriteBackground();
    auto* renderer = fill->gameObject()->GetComponent<eng::SpriteRenderer>();
    Step();
    EXPECT_EQ(renderer->GetSprite(), ui_->_backgrounds[0]);
    // No Step() follows, so the new picture has to arrive inside the SetBG call itself.
    ResourceManager::SetBG(1);
    EXPECT_EQ(renderer->GetSprite(), ui_->_backgrounds[1]) << "at once, no frame needed";

    fill->SetEnabled(false);
    ResourceManager::SetBG(0);
    EXPECT_EQ(renderer->GetSprite(), ui_->_backgrounds[1]) << "a disabled one does not listen";
}

TEST_F(FillScreenTest, ImageModeShowsTheBackgroundOnTheUiImage) {
    // The choice is made before the component exists, so the component must read the current one
    // as it starts and not wait for a change.
    ResourceManager::SetBG(1);
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    auto* go = eng::ui::CreateUiObject("Background", canvas);
    auto* image = go->AddComponent<eng::ui::Image>();
    go->AddComponent<FillScreen>()->isImage = true;
    Step();
    EXPECT_EQ(image->GetSprite(), ui_->_backgrounds[1]);
    EXPECT_EQ(go->transform().LocalScale().x, 1.f) << "a UI background is not scaled";
}

TEST_F(FillScreenTest, ABackdropImageCoversTheWholeWindowKeepingProportions) {
    // The game's shape is narrower than some of the windows below, yet the picture on the backdrop
    // canvas is measured against the whole window.
    eng::Screen::SetGameShape(9.f / 16);
    auto* canvasObject = eng::GameObject::Create("Backdrop");
    auto* canvas = canvasObject->AddComponent<eng::ui::Canvas>();
    canvas->SetBackdrop(true);
    auto* go = eng::ui::CreateUiObject("Background", canvasObject);
    auto* image = go->AddComponent<eng::ui::Image>();
    auto* fill = go->AddComponent<FillScreen>();
    fill->isImage = true;
    fill->coverParent = true;
    // Window sizes; the 9:16 picture covers each, one side exactly, the other overflowing.
    const eng::Vec2Int windows[] = {{1200, 700}, {400, 1000}, {1080, 1920}, {1920, 1080}};
    // With coverParent the image grows until neither side falls short. At 1200 x 700 the width
    // fits and the height becomes 1200 * 16 / 9, about 2133. At 400 x 1000 the height fits and the
    // width becomes 562.5.
    for (auto w : windows) {
        SCOPED_TRACE(std::to_string(w.x) + "x" + std::to_string(w.y));
        eng::Screen::SetSize(w.x, w.y);
        Step();
        // The shape checked below comes from this picture, so there is no point in going on
        // without it.
        ASSERT_EQ(image->GetSprite(), ui_->_backgrounds[0]);
        const eng::RectF r = go->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.w / r.h, 90.f / 160.f, 1e-3f);
        EXPECT_LE(r.x, 0.01f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_GE(r.XMax(), float(w.x) - 0.01f);
        EXPECT_GE(r.YMax(), float(w.y) - 0.01f);
        // One side must match the window to half a pixel, which rules out a picture that covers by
        // being needlessly large.
        EXPECT_TRUE(std::abs(r.w - float(w.x)) < 0.5f || std::abs(r.h - float(w.y)) < 0.5f);
    }
}

TEST_F(FillScreenTest, UnknownBackgroundIdReadsAsNoPicture) {
    // Only ids 0 and 1 have pictures in this fixture, so 7 lies past the end. The single lookup
    // below must give null and log one warning.
    ResourceManager::SetBG(7);
    EXPECT_EQ(SharedUIManager::GetBackground(), nullptr);
    EXPECT_EQ(LogCount(eng::LogLevel::Warning, "no background picture for id 7"), 1);
}

TEST_F(FillScreenTest, WithoutAManagerTheRegistryIsEmptyAndClicksAreSilent) {
    // The object has to be gone at once, because the lookups follow without a frame in between.
    eng::DestroyImmediate(ui_->gameObject());
    auto* rec = eng::Audio::Recording();
    // The click is judged by the change in the count, so sounds recorded earlier do not matter.
    const std::size_t before = rec->History().size();
    SharedUIManager::OnClickSound();
    EXPECT_EQ(rec->History().size(), before);
    EXPECT_EQ(SharedPanels::topBar(), nullptr);
    EXPECT_EQ(SharedPanels::outOfHeartPanel(), nullptr);
    EXPECT_EQ(SharedPanels::LoadingPanel(), nullptr);
    EXPECT_EQ(SharedUIManager::GetBackground(), nullptr);
}

}  // namespace
