// Opening and closing panels: the state table, the animation wait and the companions.
#include "game/ui/ShowHidable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/SimpleCoroutine.h"
#include "support/EngineFixture.h"

namespace {

/// A panel that records what happens to it, in order.
class RecordingPanel : public ShowHidable {
public:
    // Borrowed from the fixture. It must be set before the first transition, since the hooks below
    // use it without a null check.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnShowCompleted() override { journal->push_back("OnShowCompleted"); }
    void OnHideCompleted() override { journal->push_back("OnHideCompleted"); }
};

class ShowHidableTest : public EngineTest {
protected:
    /// A panel object (inactive unless `active`) with two inactive companions.
    RecordingPanel* MakePanel(bool animated, bool active = false) {
        // Built inactive and activated last, the way a scene wakes its objects: fields first.
        eng::GameObject* o = eng::GameObject::Create("Panel");
        o->SetActive(false);
        for (const char* name : {"Shade", "Badge"}) {
            eng::GameObject* c = eng::GameObject::Create(name);
            c->SetActive(false);
            // Held through handles, so a companion destroyed during a test reads as empty instead
            // of dangling.
            companions_.emplace_back(c);
        }
        auto* panel = o->AddComponent<RecordingPanel>();
        panel->journal = &journal_;
        // The list grows with each call of MakePanel. A test that makes a second panel must clear
        // it first, or that panel also gets the companions of the first.
        panel->dependObjects = companions_;
        // Without a controller the panel opens and closes immediately, even when animation is
        // asked for.
        if (animated) panel->anim = PanelAnimation::AddTo(o);
        // The event writes to the same journal as the hooks and the callbacks, so one comparison
        // covers the order of all three.
        panel->ShowStateChanged.Subscribe([this, panel](IShowHideable* sender, bool showing) {
            EXPECT_EQ(sender, static_cast<IShowHideable*>(panel));
            journal_.push_back(std::string("changed ") + (showing ? "true" : "false"));
        });
        // With `active` set the panel wakes without a call to Show, so its state remains Hide.
        o->SetActive(active);
        return panel;
    }
    IShowHideable::Callback Note(std::string what) {
        // The label is copied into the callback because it may run many frames later.
        return [this, what] { journal_.push_back(what); };
    }
    // Not the opposite of the next helper: with one companion active and one inactive both return
    // false. Destroyed companions are passed over, and an empty list gives true in both.
    bool CompanionsActive() const {
        for (auto& c : companions_)
            if (c && !c->ActiveSelf()) return false;
        return true;
    }
    bool CompanionsInactive() const {
        for (auto& c : companions_)
            if (c && c->ActiveSelf()) return false;
        return true;
    }
    // Counts the coroutine components on the panel's object. An animated transition waits in such
    // a runner, so 0 means that no wait is left over.
    static int Runners(const ShowHidable* panel) {
        int n = 0;
        for (auto& c : panel->gameObject()->Components())
            if (dynamic_cast<SimpleCoroutine*>(c.get())) ++n;
        return n;
    }
    /// Steps frames until `done` holds (at most two seconds' worth); returns how many.
    int FramesUntil(const std::function<bool()>& done) {
        // Gives 0 if the condition already holds and 120 if it was not met in time. Reaching the
        // limit is no failure by itself, so callers check the state afterwards.
        int frames = 0;
        while (!done() && frames < 120) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> journal_;
    std::vector<eng::Handle<eng::GameObject>> companions_;
};

// The numbers matter further down too: a later test writes states as integers and expects 3 and 2
// in its texts.
TEST_F(ShowHidableTest, StateNamesKeepTheirStoredValuesAndHashes) {
    EXPECT_EQ(int(ShowState::ShowAnimation), 0);
    EXPECT_EQ(int(ShowState::Show), 1);
    EXPECT_EQ(int(ShowState::HideAnimation), 2);
    EXPECT_EQ(int(ShowState::Hide), 3);
    EXPECT_EQ(ShowHidable::SHOW_HASH, eng::Animator::StringToHash("Show"));
    EXPECT_EQ(ShowHidable::HIDE_HASH, eng::Animator::StringToHash("Hide"));
}

// The two ways to an immediate transition: animation is asked for but no controller is there, or a
// controller is there but animation is declined.
struct ImmediateCase {
    std::string name;
    bool withController;
    bool animate;
};

class ImmediateTransitions : public ShowHidableTest,
                             public ::testing::WithParamInterface<ImmediateCase> {};

TEST_P(ImmediateTransitions, CompleteInsideTheCall) {
    const ImmediateCase& c = GetParam();
    RecordingPanel* panel = MakePanel(c.withController);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);

    // No frame is stepped in this test, so everything checked after this call and after the Hide
    // has happened inside the call itself.
    panel->Show(c.animate, Note("shown"));
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_TRUE(CompanionsActive());
    // The fixed order of an opening: first the event, then the panel's own hook, then the caller's
    // callback.
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true", "OnShowCompleted", "shown"}));

    journal_.clear();
    panel->Hide(c.animate, Note("hidden"));
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_TRUE(CompanionsInactive());
    // The immediate close has no OnHideCompleted; only the animated one runs it.
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed false", "hidden"}));
    EXPECT_EQ(Runners(panel), 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, ImmediateTransitions,
                         ::testing::Values(ImmediateCase{"NoController", false, true},
                                           ImmediateCase{"NotAnimated", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowHidableTest, AnimatedShowCompletesOnceTheShowStateHasPlayed99Percent) {
    RecordingPanel* panel = MakePanel(true);
    // Played time is not negative, so -1 marks a show that has not completed and also serves as
    // the loop condition below.
    float playedAtCompletion = -1;
    int stateAtCompletion = 0;
    panel->Show(true, [&] {
        // Read inside the callback, to catch the animator as it stands at the moment of
        // completion.
        auto info = panel->anim->GetCurrentAnimatorStateInfo(0);
        playedAtCompletion = info.normalizedTime;
        stateAtCompletion = info.shortNameHash;
        journal_.push_back("shown");
    });
    // The panel counts as showing from the request on, while its state says that the animation is
    // still running. The hook and the callback wait for its end.
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    EXPECT_TRUE(CompanionsActive());
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true"}));

    int frames = 0;
    while (playedAtCompletion < 0 && frames < 120) {
        // Checked before each step, so the state must hold up to the frame in which the callback
        // runs.
        EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 1) << "never in the frame of the request";
    EXPECT_EQ(stateAtCompletion, ShowHidable::SHOW_HASH);
    EXPECT_GE(playedAtCompletion, 0.99f);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true", "OnShowCompleted", "shown"}));
    EXPECT_EQ(Runners(panel), 0) << "the waiting runner removes itself";
}

TEST_F(ShowHidableTest, AnimatedHideKeepsThePanelActiveUntilCompletion) {
    RecordingPanel* panel = MakePanel(true);
    panel->Show();
    FramesUntil([&] { return panel->CurrentShowState() == ShowState::Show; });
    journal_.clear();

    bool hidden = false;
    panel->Hide(true, [&] {
        hidden = true;
        journal_.push_back("hidden");
    });
    int frames = 0;
    while (!hidden && frames < 120) {
        EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
        // A closing panel still counts as showing and keeps its companions; both change only when
        // the animation is over. Code that needs to know whether a close has begun must look at
        // the state.
        EXPECT_TRUE(panel->Showing());
        EXPECT_TRUE(CompanionsActive());
        Step();
        ++frames;
    }
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_TRUE(CompanionsInactive());
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed false", "OnHideCompleted", "hidden"}));
    EXPECT_EQ(Runners(panel), 0);
}

TEST_F(ShowHidableTest, AnimatedPanelOpensAgainAfterClosing) {
    RecordingPanel* panel = MakePanel(true);
    // The second round shows that a finished close leaves nothing behind that blocks or repeats a
    // transition. Each wait must reach its end state, since Show is refused while the panel is
    // closing.
    for (int round = 0; round < 2; ++round) {
        panel->Show(true, Note("shown"));
        FramesUntil([&] { return panel->CurrentShowState() == ShowState::Show; });
        panel->Hide(true, Note("hidden"));
        FramesUntil([&] { return panel->CurrentShowState() == ShowState::Hide; });
    }
    const std::vector<std::string> round{"changed true",  "OnShowCompleted", "shown",
                                         "changed false", "OnHideCompleted", "hidden"};
    std::vector<std::string> twice = round;
    twice.insert(twice.end(), round.begin(), round.end());
    EXPECT_EQ(journal_, twice);
}

TEST_F(ShowHidableTest, HideDuringARunningShowClosesAndTheShowCallbackNeverRuns) {
    RecordingPanel* panel = MakePanel(true);
    panel->Show(true, Note("shown"));
    Step(5);
    ASSERT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    panel->Hide(true, Note("hidden"));
    EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
    // Long enough for the closing and also for the overtaken show, had its wait still been
    // running. Neither OnShowCompleted nor "shown" may turn up in the journal.
    Step(120);
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true", "changed false",
                                                  "OnHideCompleted", "hidden"}));
    EXPECT_EQ(Runners(panel), 0) << "the overtaken show leaves no runner behind";
}

/// Runs a hook in its Update, after every component that was added before it.
class LateCaller : public eng::Component {
public:
    std::function<void()> hook;

protected:
    void Update() override {
        if (hook) hook();
    }
};

TEST_F(ShowHidableTest, HideInTheFrameTheShowReachesItsEndStillDropsTheShowCompletion) {
    // The animator has just played 99 % of "Show" in this frame's update, and the show's
    // runner would poll it later in the same frame: the Hide in between must win.
    RecordingPanel* panel = MakePanel(true);
    // The position is what counts: this object comes after the panel with its animator, but before
    // the runner that Show adds below. Its Update therefore falls between the animator's progress
    // and the runner's check.
    auto* caller = eng::GameObject::Create("Caller")->AddComponent<LateCaller>();
    bool hid = false;
    caller->hook = [&] {
        auto info = panel->anim->GetCurrentAnimatorStateInfo(0);
        // Acts once, in the first frame in which the animator is in "Show" at 99 % or more, the
        // same mark at which the show would complete.
        if (hid || info.shortNameHash != ShowHidable::SHOW_HASH || info.normalizedTime < 0.99f)
            return;
        hid = true;
        panel->Hide(true, Note("hidden"));
    };
    panel->Show(true, Note("shown"));
    Step(120);
    // Proves that the narrow moment was hit. Otherwise the test would have watched only an
    // ordinary show.
    ASSERT_TRUE(hid);
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true", "changed false",
                                                  "OnHideCompleted", "hidden"}));
}

enum class Misuse { ShowWhileShown, ShowWhileOpening, ShowWhileClosing, HideWhileHidden };

struct MisuseCase {
    std::string name;
    Misuse misuse;
    // Asserted before the refused call, so a setup that ended in another state stops the test
    // instead of passing for the wrong reason.
    ShowState stateBefore;
};

class RefusedCalls : public ShowHidableTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(RefusedCalls, ThrowAndChangeNothing) {
    const MisuseCase& c = GetParam();
    RecordingPanel* panel = MakePanel(true);
    // Show without arguments animates if there is a controller, so right after this call the panel
    // is still opening.
    if (c.misuse != Misuse::HideWhileHidden) panel->Show();
    if (c.misuse == Misuse::ShowWhileShown || c.misuse == Misuse::ShowWhileClosing)
        FramesUntil([&] { return panel->CurrentShowState() == ShowState::Show; });
    if (c.misuse == Misuse::ShowWhileClosing) {
        panel->Hide();
        // Three frames are well within the closing animation, which leaves the panel in
        // HideAnimation.
        Step(3);
    }
    ASSERT_EQ(panel->CurrentShowState(), c.stateBefore);
    const bool showingBefore = panel->Showing();
    // A copy, so that the comparison below notices any event or hook caused by the refused call.
    const auto journalBefore = journal_;
    bool called = false;
    if (c.misuse == Misuse::HideWhileHidden)
        EXPECT_THROW(panel->Hide(true, [&] { called = true; }), eng::InvalidOperationException);
    else
        EXPECT_THROW(panel->Show(true, [&] { called = true; }), eng::InvalidOperationException);
    EXPECT_EQ(panel->CurrentShowState(), c.stateBefore);
    EXPECT_EQ(panel->Showing(), showingBefore);
    EXPECT_EQ(journal_, journalBefore);
    // Gives a callback that was kept in spite of the exception time to run. In the opening case
    // the first show may complete here, so the journal is compared before these frames.
    Step(60);
    EXPECT_FALSE(called);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCalls,
    ::testing::Values(
        MisuseCase{"ShowWhileShown", Misuse::ShowWhileShown, ShowState::Show},
        MisuseCase{"ShowWhileOpening", Misuse::ShowWhileOpening, ShowState::ShowAnimation},
        MisuseCase{"ShowWhileClosing", Misuse::ShowWhileClosing, ShowState::HideAnimation},
        MisuseCase{"HideWhileHidden", Misuse::HideWhileHidden, ShowState::Hide}),
    [](const auto& info) { return info.param.name; });

/// A panel whose activation and deactivation handlers note the state they read.
class StateReadingPanel : public ShowHidable {
public:
    std::vector<std::string> seen;

protected:
    void OnEnable() override {
        // The base handler has work of its own on activation, so the override calls it first and
        // then notes the state.
        ShowHidable::OnEnable();
        seen.push_back("enable " + std::to_string(int(CurrentShowState())));
    }
    void OnDisable() override {
        ShowHidable::OnDisable();
        seen.push_back("disable " + std::to_string(int(CurrentShowState())));
    }
};

TEST_F(ShowHidableTest, HandlersSeeTheStateFromBeforeTheTransition) {
    eng::GameObject* o = eng::GameObject::Create("Panel");
    // Made inactive before the component is added, so the first "enable" noted is the one caused
    // by Show.
    o->SetActive(false);
    auto* panel = o->AddComponent<StateReadingPanel>();
    panel->ShowStateChanged.Subscribe([&](IShowHideable* sender, bool) {
        panel->seen.push_back("changed " + std::to_string(int(sender->CurrentShowState())));
    });
    // This panel has no controller, so both calls complete at once. Even then closing passes
    // through HideAnimation, which is why its handlers read 2 and not 1.
    panel->Show();
    panel->Hide();
    // Opening stores ShowAnimation only after the handlers ran: they still read Hide (3).
    // Closing stores Hide only after them: they still read HideAnimation (2).
    EXPECT_EQ(panel->seen,
              (std::vector<std::string>{"enable 3", "changed 3", "disable 2", "changed 2"}));
}

TEST_F(ShowHidableTest, APanelActiveAtSceneStartShowsButIsStillHidden) {
    RecordingPanel* panel = nullptr;
    // The panel is built inside the scene's builder, so it wakes as part of the scene load and not
    // through Show.
    eng::SceneManager::Register("Panels", [&] { panel = MakePanel(true, true); });
    eng::SceneManager::LoadSceneNow("Panels");
    ASSERT_NE(panel, nullptr);
    Step();
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
    EXPECT_TRUE(CompanionsActive()) << "the activation handler ran when the panel woke";
    // Refused although the state is Hide: what counts is that the panel is already showing. The
    // cut-off panel further down is the reverse case, with a state of ShowAnimation but no
    // refusal.
    EXPECT_THROW(panel->Show(), eng::InvalidOperationException);

    // Hide is accepted for the same reason, since the panel is active, and it runs the full
    // animated close.
    panel->Hide(true, Note("hidden"));
    EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
    FramesUntil([&] { return panel->CurrentShowState() == ShowState::Hide; });
    EXPECT_FALSE(panel->Showing());
    EXPECT_TRUE(CompanionsInactive());
    // There is no "changed true": waking with the scene raises no event, but the close still
    // raises its own.
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed false", "OnHideCompleted", "hidden"}));
}

TEST_F(ShowHidableTest, ADestroyedCompanionIsSkipped) {
    RecordingPanel* panel = MakePanel(false);
    panel->Show();
    // The panel's list still has an entry for this companion, now an empty handle.
    eng::DestroyImmediate(companions_[0].Get());
    panel->Hide(true, Note("hidden"));
    EXPECT_FALSE(panel->Showing());
    // The companion after the destroyed one is still switched off, so the gap does not end the
    // loop early.
    EXPECT_FALSE(companions_[1]->ActiveSelf());
    EXPECT_EQ(journal_.back(), "hidden");
}

TEST_F(ShowHidableTest, LeavingTheSceneDuringAnAnimationDropsTheCompletion) {
    RecordingPanel* panel = MakePanel(true);
    // The scene load destroys the panel. The handle can be tested afterwards, while the plain
    // pointer would dangle.
    eng::Handle<RecordingPanel> handle(panel);
    panel->Show(true, Note("shown"));
    Step(3);
    eng::SceneManager::Register("Empty", [] {});
    eng::SceneManager::LoadSceneNow("Empty");
    Step(60);
    EXPECT_FALSE(handle);
    // Only the event from the start of the opening: the wait went away with the panel, so neither
    // hook nor callback follows.
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true"}));
}

TEST_F(ShowHidableTest, DeactivatedDuringAnAnimationKeepsTheAnimatingState) {
    RecordingPanel* panel = MakePanel(true);
    panel->Show(true, Note("shown"));
    Step(3);
    panel->gameObject()->SetActive(false);
    Step(60);
    // Switching the object off from outside stops the wait but does not touch the state, so a
    // state of ShowAnimation does not prove that the panel is visible.
    EXPECT_EQ(panel->CurrentShowState(), ShowState::ShowAnimation);
    // The companions follow the panel's deactivation itself and need no call to Hide.
    EXPECT_TRUE(CompanionsInactive());
    EXPECT_EQ(journal_, (std::vector<std::string>{"changed true"}));
}

TEST_F(ShowHidableTest, APanelCutOffWhileOpeningOpensAgain) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "immediate");
        journal_.clear();
        // Otherwise the second panel would also take over the companions of the first.
        companions_.clear();
        // Both rounds have a controller and are cut off during an animated opening. Only the
        // reopening differs.
        RecordingPanel* panel = MakePanel(true);
        panel->Show(true, Note("first"));
        Step(3);
        panel->gameObject()->SetActive(false);
        Step();
        // Removes the "changed true" of the first opening, so only the second one is compared.
        journal_.clear();
        panel->Show(animated, Note("again"));
        EXPECT_TRUE(panel->Showing());
        EXPECT_TRUE(CompanionsActive());
        FramesUntil([&] { return panel->CurrentShowState() == ShowState::Show; });
        EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
        EXPECT_EQ(journal_, (std::vector<std::string>{"changed true", "OnShowCompleted", "again"}));
        // Frames enough for the first show to have completed, had its wait survived; a fourth
        // entry would betray it.
        Step(60);
        EXPECT_EQ(journal_.size(), 3u) << "the cut-off show never completes late";
    }
}

TEST_F(ShowHidableTest, ExitClosesWithAnimation) {
    RecordingPanel* panel = MakePanel(true);
    panel->Show();
    FramesUntil([&] { return panel->CurrentShowState() == ShowState::Show; });
    // Takes no callback and leaves the panel closing, so it is followed like any animated Hide.
    panel->Exit();
    EXPECT_EQ(panel->CurrentShowState(), ShowState::HideAnimation);
    FramesUntil([&] { return !panel->Showing(); });
    EXPECT_EQ(panel->CurrentShowState(), ShowState::Hide);
}

}  // namespace
