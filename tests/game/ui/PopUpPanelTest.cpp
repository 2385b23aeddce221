/*
 * Drives the shared pop-up through filling, showing, tapping and closing. The ShowAs calls and
 * SetMViewModel put a title, a message and buttons into a fixed row of slots, and the tests read
 * the result from the texts and from which slots are active. Opening and closing are animated, so
 * tests wait with Open() before tapping and with Closed() before showing it again, while
 * Show(false) is followed by a tap with no wait. A tap first starts the closing and then runs the
 * button's action.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/ui/PopUpPanel.h"
#include "support/SharedUIFixture.h"

namespace {

class PopUpPanelTest : public SharedUITest {
protected:
    // The registry hands out one pop-up, so its content and state carry over from one step of a
    // test to the next.
    PopUpPanel& Pop() { return *SharedUIManager::PopUpPanel(); }
    // at() makes a wrong slot number throw instead of reading outside the list.
    eng::ui::Button* Slot(int i) { return Pop()._buttons.at(std::size_t(i)).Get(); }
    static std::string Caption(eng::ui::Button* b) {
        return b->gameObject()->GetComponentInChildren<eng::ui::Text>(true)->GetText();
    }
    // Gives false when the state is not reached within the step limit, so a stuck animation fails
    // the test and does not hang it.
    bool Open() {
        return StepUntil([this] { return Pop().CurrentShowState() == ShowState::Show; });
    }
    bool Closed() {
        return StepUntil([this] { return Pop().CurrentShowState() == ShowState::Hide; });
    }
};

TEST_F(PopUpPanelTest, ConfirmationShowsNoAndYesAndDeliversTheAnswerAsItCloses) {
    struct Case {
        int slot;
        bool answer;
    };
    ASSERT_EQ(Pop()._buttons.size(), 3u) << "the layout has three slots";
    // Both answers use the same pop-up. The second round depends on the first having closed,
    // because showing an open pop-up throws.
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.slot);
        std::vector<bool> answers;
        // Starts as Show, so an answer given before the closing begins, or never given, fails the
        // check below.
        ShowState stateAtAnswer = ShowState::Show;
        Pop().ShowAsConfirmation("SKIP LEVEL?", "Sure?", [&](bool yes) {
            answers.push_back(yes);
            stateAtAnswer = Pop().CurrentShowState();
        });
        // No frame has run yet: the texts and slots must be ready when the call returns, before
        // the opening animation.
        EXPECT_EQ(TextOf(Pop()._titleTxt), "SKIP LEVEL?");
        EXPECT_EQ(TextOf(Pop()._messageTxt), "Sure?");
        EXPECT_TRUE(Slot(0)->gameObject()->ActiveSelf());
        EXPECT_TRUE(Slot(1)->gameObject()->ActiveSelf());
        EXPECT_FALSE(Slot(2)->gameObject()->ActiveSelf());
        EXPECT_EQ(Caption(Slot(0)), "NO");
        EXPECT_EQ(Caption(Slot(1)), "YES");
        ASSERT_TRUE(Open());

        Tap(Slot(c.slot));
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(stateAtAnswer, ShowState::HideAnimation)
            << "the answer comes as the closing starts";
        EXPECT_TRUE(Closed());
        // Counted again after the closing has ended, in case its end delivers the answer a second
        // time.
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(PopUpPanelTest, InfoHasOneOkButtonAndRunsItsCloseAction) {
    int closed = 0;
    Pop().ShowAsInfo("NO INTERNET", "Try again later.", [&] { ++closed; });
    EXPECT_TRUE(Slot(0)->gameObject()->ActiveSelf());
    EXPECT_FALSE(Slot(1)->gameObject()->ActiveSelf());
    EXPECT_FALSE(Slot(2)->gameObject()->ActiveSelf());
    EXPECT_EQ(Caption(Slot(0)), "OK");
    ASSERT_TRUE(Open());
    Tap(Slot(0));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Closed());

    // Without callbacks the buttons only close the pop-up.
    Pop().ShowAsConfirmation("Q", "M");
    ASSERT_TRUE(Open());
    // Slot 1 is YES, which has no callback to run this time.
    Tap(Slot(1));
    EXPECT_TRUE(Closed());
}

TEST_F(PopUpPanelTest, ApplyingTwiceLeavesOneCodeHandlerAndKeepsTheScenesWiring) {
    int wired = 0, first = 0, second = 0;
    // A persistent listener stands for wiring made in the scene, which applying a model must leave
    // in place.
    Slot(0)->onClick.AddPersistentListener([&] { ++wired; });
    Pop().SetMViewModel({"A", "a", {{"One", [&] { ++first; }}}});
    Pop().SetMViewModel({"B", "b", {{"Two", [&] { ++second; }}, {"Three", {}}}});
    // ListenerCount leaves the persistent listener out: slot 0 has one of each kind and still
    // reads 1. Slot 1 reads 1 although its button, "Three", has an empty action.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Slot(i)->onClick.ListenerCount(), 1u) << i;
    EXPECT_EQ(Slot(0)->onClick.PersistentCount(), 1u);
    EXPECT_EQ(Caption(Slot(0)), "Two");
    EXPECT_EQ(Pop().MViewModel().Title, "B");

    Pop().Show(false);
    Tap(Slot(0));
    EXPECT_EQ(wired, 1);
    EXPECT_EQ(first, 0) << "the first model's handler is gone";
    EXPECT_EQ(second, 1);
}

TEST_F(PopUpPanelTest, TooManyButtonsFailsAndLeavesTheContentAndStateAlone) {
    Pop().ShowAsConfirmation("KEEP", "kept");
    ASSERT_TRUE(Open());
    PopUpPanel::ViewModel four{"NEW", "new", {{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}}};
    // Caught by hand because the message is compared too, not just the fact that something is
    // thrown.
    try {
        Pop().SetMViewModel(four);
        FAIL() << "four buttons on three slots were accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Too Many Buttons");
    }
    // The count must be checked before anything is written. A check made while filling the slots
    // would leave the new title or captions behind with the old model.
    EXPECT_EQ(TextOf(Pop()._titleTxt), "KEEP");
    EXPECT_EQ(TextOf(Pop()._messageTxt), "kept");
    EXPECT_EQ(Pop().MViewModel().Title, "KEEP");
    EXPECT_EQ(Pop().MViewModel().Buttons.size(), 2u);
    EXPECT_FALSE(Slot(2)->gameObject()->ActiveSelf());
    EXPECT_EQ(Caption(Slot(1)), "YES");
    EXPECT_EQ(Pop().CurrentShowState(), ShowState::Show);
}

TEST_F(PopUpPanelTest, OpeningAnOpenPopUpReplacesTheContentThenFails) {
    bool oked = false;
    Pop().ShowAsConfirmation("FIRST", "first");
    ASSERT_TRUE(Open());
    // The content is swapped first and the showing fails afterwards, so the caller gets an
    // exception while the player sees the second message in a pop-up that is still open.
    EXPECT_THROW(Pop().ShowAsInfo("SECOND", "second", [&] { oked = true; }),
                 eng::InvalidOperationException);
    EXPECT_TRUE(Pop().Showing());
    EXPECT_EQ(Pop().CurrentShowState(), ShowState::Show);
    EXPECT_EQ(TextOf(Pop()._titleTxt), "SECOND");
    EXPECT_FALSE(Slot(1)->gameObject()->ActiveSelf());
    Tap(Slot(0));
    EXPECT_TRUE(oked) << "the new content's button works";
}

TEST_F(PopUpPanelTest, ASecondPressWhileClosingDoesNotAnswerAgain) {
    int yes = 0;
    // Adding the bool counts the YES answers, so a repeated one would make 2.
    Pop().ShowAsConfirmation("Q", "M", [&](bool y) { yes += y; });
    ASSERT_TRUE(Open());
    Tap(Slot(1));
    // The second press proves something only while the pop-up is still closing, so the test stops
    // here if that is not so.
    ASSERT_EQ(Pop().CurrentShowState(), ShowState::HideAnimation);
    // The closing pop-up is still on screen for a moment.
    Slot(1)->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(Closed());
}

TEST_F(PopUpPanelTest, OnClickButtonClosesThenRunsTheAction) {
    Pop().Show(false);
    // Starts true, so an action that never runs fails just like one that runs before the closing
    // starts.
    bool shownAtAction = true;
    Pop().OnClickButton([&] { shownAtAction = Pop().CurrentShowState() == ShowState::Show; });
    EXPECT_FALSE(shownAtAction);
    EXPECT_TRUE(Closed());
    Pop().Show(false);
    // An empty action is allowed and leaves just the closing.
    Pop().OnClickButton({});
    EXPECT_TRUE(Closed());
}

}  // namespace
