#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

/// A slider 800 units wide in a scrolling list, on a row that is itself a button, with a knob
/// child: the places where a press could go elsewhere.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* view = Box("view", Root(), {0, 0}, {1000, 1000});
        scroll = view->AddComponent<eng::ui::ScrollRect>();
        auto* content = eng::ui::CreateUiObject("content", view);
        content->GetComponent<eng::ui::RectTransform>()->SetSizeDelta({0, 3000});
        scroll->SetContent(content->GetComponent<eng::ui::RectTransform>());
        auto* row = CountingButton("row", content, {0, 1000}, {1000, 300}, &rowClicks);
        auto* track = Box("track", row->gameObject(), {0, 0}, {800, 40});
        slider = track->AddComponent<eng::ui::Slider>();
        knob = Box("knob", track, {0, 0}, {100, 100});
        slider->SetKnob(knob->GetComponent<eng::ui::RectTransform>());
        slider->SetFill(Box("fill", track, {0, 0}, {800, 40})->GetComponent<eng::ui::Image>());
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        slider->SetValueWithoutNotify(0.5f);
        Step();
    }
    /// The screen point at `share` of the track's width, on its middle line.
    Vec2 At(float share) const {
        eng::RectF r = slider->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        return {r.x + r.w * share, r.Center().y};
    }
    eng::ui::ScrollRect* scroll = nullptr;
    eng::ui::Slider* slider = nullptr;
    eng::GameObject* knob = nullptr;
    int rowClicks = 0;
    std::vector<float> changes;
};

TEST_F(SliderTest, ADragFromTheKnobMovesTheValueNotTheListAndClicksNoRow) {
    const float listAt = scroll->VerticalNormalizedPosition();
    eng::Input::FeedPointerDown(CenterOf(knob));
    Step();
    // Far up and down as well as sideways: a press on a slider never scrolls.
    eng::Input::FeedPointerMove(At(0.2f) + Vec2{0, -300});
    Step();
    eng::Input::FeedPointerMove(At(0.75f) + Vec2{0, 250});
    Step();
    eng::Input::FeedPointerUp(At(0.75f) + Vec2{0, 250});
    Step();
    EXPECT_NEAR(slider->Value(), 0.75f, 0.002f);
    ASSERT_EQ(changes.size(), 2u) << "the press on the knob's middle kept 0.5";
    EXPECT_NEAR(changes[0], 0.2f, 0.002f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), listAt);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FALSE(slider->IsDragged());
    // The knob and the fill show the value.
    EXPECT_NEAR(CenterOf(knob).x, At(0.75f).x, 0.5f);
    EXPECT_NEAR(slider->gameObject()->Find("fill")->GetComponent<eng::ui::Image>()->FillAmount(),
                0.75f, 0.002f);
}

TEST_F(SliderTest, ASliderThatCannotMoveSwallowsThePressAndSetValueClamps) {
    slider->SetInteractable(false);
    TapScreen(At(0.1f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(rowClicks, 0) << "the row under a locked slider is not clicked";

    // Beside the track the row is clicked as ever.
    TapScreen(At(0.5f) + Vec2{0, 120});
    EXPECT_EQ(rowClicks, 1);

    slider->SetInteractable(true);
    slider->SetValue(7);
    slider->SetValue(1);  // unchanged: no second event
    slider->SetValue(-2);
    EXPECT_EQ(changes, (std::vector<float>{1, 0}));
}

}  // namespace
