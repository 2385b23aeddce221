/*
 * Checks which button receives a tap and what its handlers then do. Tests place counting buttons
 * on the 1080 x 1920 canvas, feed pointer input at screen pixels, let frames run and compare the
 * counters. The first tests settle who wins when things overlap or are disabled; the later ones
 * cover adding and removing listeners, press and release, the order within a frame and handlers
 * that throw.
 */
#include "engine/anim/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

TEST_F(UiTest, TheLaterSiblingOnTopTakesTheClickAndTheOneBelowGetsNothing) {
    int below = 0, above = 0;
    auto* b = CountingButton("below", Root(), {0, 0}, {300, 300}, &below);
    CountingButton("above", Root(), {50, 0}, {300, 300}, &above);
    // The lower button spans x 390 to 690 and the upper one 440 to 740. This tap at x = 520 is
    // inside both, while the later one at x = 400 is left of the upper button.
    TapScreen(CenterOf(b->gameObject()) + Vec2{-20, 0});  // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    TapScreen(CenterOf(b->gameObject()) + Vec2{-140, 0});  // only the lower one is here
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, AHigherCanvasWinsEvenWhenCreatedEarlier) {
    int front = 0, back = 0;
    canvas->SetSortingOrder(5);
    CountingButton("front", Root(), {0, 0}, {300, 300}, &front);
    // This canvas is created last but sorts at 1 against 5, so creation order alone would give the
    // click to the wrong button.
    auto* other = MakeCanvas("Behind", 1);
    CountingButton("back", other->gameObject(), {0, 0}, {300, 300}, &back);
    TapScreen({540, 960});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(UiTest, ALabelInsideAButtonDoesNotHideIt) {
    int clicks = 0;
    auto* b = CountingButton("play", Root(), {0, 0}, {300, 120}, &clicks);
    auto* label = eng::ui::CreateUiObject("label", b->gameObject());
    label->GetComponent<eng::ui::RectTransform>()->Stretch();
    label->AddComponent<eng::ui::Image>();  // a child picture (an icon) passes the click up
    TapScreen({540, 960});
    EXPECT_EQ(clicks, 1);
}

// One way of making the top button unclickable, with the clicks expected on both buttons after a
// tap. The disable field is a plain function pointer, so its lambdas cannot capture. The name
// becomes part of the test name and must be unique, with only letters, digits and underscores. Set
// codeCanClick when a direct Click() still has to work afterwards.
struct DisabledCase {
    const char* name;
    void (*disable)(eng::ui::Button& top);
    int topClicks, bottomClicks;
    bool codeCanClick = false;
};

class DisabledButton : public UiTest, public ::testing::WithParamInterface<DisabledCase> {};

// A button that cannot be clicked never receives the click; whether the button beneath gets
// it depends on whether the top one still covers it.
TEST_P(DisabledButton, ReceivesNothing) {
    // Both buttons are centred on the tapped point (540, 960), so whatever the top one lets
    // through lands on the bottom one.
    int top = 0, bottom = 0;
    CountingButton("bottom", Root(), {0, 0}, {400, 400}, &bottom);
    auto* t = CountingButton("top", Root(), {0, 0}, {200, 200}, &top);
    GetParam().disable(*t);
    Step();
    TapScreen({540, 960});
    EXPECT_EQ(top, GetParam().topClicks);
    EXPECT_EQ(bottom, GetParam().bottomClicks);
    // Click() bypasses the pointer. Only the group that lets clicks through leaves the button
    // itself working, so there the count goes from 0 to 1.
    t->Click();
    EXPECT_EQ(top, GetParam().topClicks + (GetParam().codeCanClick ? 1 : 0));
}

// In the first three cases the top button still covers the point and swallows the tap, giving 0
// and 0. An inactive object or a group that does not block raycasts uncovers the bottom button,
// giving 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisabledButton,
    ::testing::Values(
        DisabledCase{"not_interactable", [](eng::ui::Button& b) { b.SetInteractable(false); }, 0,
                     0},
        DisabledCase{"component_disabled", [](eng::ui::Button& b) { b.SetEnabled(false); }, 0, 0},
        DisabledCase{"group_not_interactable",
                     [](eng::ui::Button& b) {
                         b.gameObject()->AddComponent<eng::CanvasGroup>()->SetInteractable(false);
                     },
                     0, 0},
        DisabledCase{"object_inactive",
                     [](eng::ui::Button& b) { b.gameObject()->SetActive(false); }, 0, 1},
        DisabledCase{"group_lets_clicks_through",
                     [](eng::ui::Button& b) {
                         b.gameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
                     },
                     0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ARemovedHandlerStopsWhileTheSceneWiredOneKeepsFiring) {
    int wired = 0, added = 0, kept = 0;
    auto* b = CountingButton("b", Root(), {0, 0}, {200, 200}, &wired);
    auto token = b->onClick.AddListener([&] { ++added; });
    b->onClick.AddListener([&] { ++kept; });
    TapScreen({540, 960});
    b->onClick.RemoveListener(token);
    TapScreen({540, 960});
    EXPECT_EQ(wired, 2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(kept, 2);
    // Removes the listeners added from code but not the persistent one that CountingButton
    // installed, so the third tap raises wired alone.
    b->onClick.RemoveAllListeners();
    TapScreen({540, 960});
    EXPECT_EQ(wired, 3);
    EXPECT_EQ(kept, 2);
}

TEST_F(UiTest, AHandlerMayRemoveItselfDuringTheClick) {
    int runs = 0;
    auto* b = CountingButton("b", Root(), {0, 0}, {200, 200}, &runs);
    // The token is known only after AddListener returns, so it is declared first and captured by
    // reference; the handler reads it later, during the click.
    eng::ui::ClickEvent::Token self = 0;
    self = b->onClick.AddListener([&] {
        b->onClick.RemoveListener(self);
        ++runs;
    });
    TapScreen({540, 960});
    TapScreen({540, 960});
    EXPECT_EQ(runs, 3);  // the wired one twice, the self-removing one once
}

TEST_F(UiTest, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    int a = 0, b = 0;
    CountingButton("a", Root(), {-300, 0}, {200, 200}, &a);
    CountingButton("b", Root(), {300, 0}, {200, 200}, &b);
    // Button a spans x 140 to 340 and b spans 740 to 940, so the press is in the middle of one and
    // the release in the middle of the other.
    eng::Input::FeedPointerDown({240, 960});
    Step();
    eng::Input::FeedPointerUp({840, 960});
    Step();
    EXPECT_EQ(a + b, 0);
}

TEST_F(UiTest, HeldButtonLooksPressedAndTheFrameIsMarkedTaken) {
    int clicks = 0;
    auto* b = CountingButton("b", Root(), {0, 0}, {200, 200}, &clicks);
    eng::Input::FeedPointerDown({540, 960});
    // The frame between press and release makes the held state visible; the click itself is
    // counted only after the release.
    Step();
    EXPECT_TRUE(b->IsPressed());
    EXPECT_TRUE(eng::ui::EventSystem::Current().PointerTakenThisFrame());
    EXPECT_LT(b->CurrentScale(), 1.f);
    eng::Input::FeedPointerUp({540, 960});
    Step();
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(clicks, 1);
    TapScreen({100, 100});  // empty screen: the board may have it
    EXPECT_FALSE(eng::ui::EventSystem::Current().PointerTakenThisFrame());
}

TEST_F(UiTest, ClickHandlersRunBeforeTheGameUpdateOfTheSameFrame) {
    struct Watcher : eng::Component {
        int* clicks;
        int seen = -1;
        explicit Watcher(int* c) : clicks(c) {}
        void Update() override {
            // Reads the counter in the frame of the release. A seen of 0 would mean that Update
            // ran before the click was delivered, and -1 that it saw no release at all.
            if (eng::Input::GetMouseButtonUp(0)) seen = *clicks;
        }
    };
    int clicks = 0;
    auto* w = eng::GameObject::Create("w")->AddComponent<Watcher>(&clicks);
    CountingButton("b", Root(), {0, 0}, {200, 200}, &clicks);
    TapScreen({540, 960});
    EXPECT_EQ(w->seen, 1);
}

}  // namespace

namespace {

// A click handler that fails (a panel opened twice, say) is logged; the game and the next
// taps go on.
TEST_F(UiTest, AFailingClickHandlerIsLoggedAndLaterClicksStillArrive) {
    int clicks = 0;
    auto* b = CountingButton("b", Root(), {0, 0}, {200, 200}, &clicks);
    // This listener sits beside the counting one, so two taps must give two counts as well as two
    // log entries.
    b->onClick.AddListener([] { throw eng::InvalidOperationException(); });
    EXPECT_NO_THROW(TapScreen({540, 960}));
    EXPECT_NO_THROW(TapScreen({540, 960}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(LogCount(eng::LogLevel::Error, "a click on 'b' failed"), 2);
}

}  // namespace
