/*
 * Checks the rating request, the play-data question with its privacy page, and the settings record
 * that decides whether the privacy button appears. Panels are opened, waited on until their
 * animation ends, and answered by taps; the results are read from stored preferences, from the
 * recorded list of opened addresses and from the log. The panels animate, so the tests wait for a
 * show state instead of checking right after a call. The last test needs no app and feeds text
 * straight to the settings parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlatformServices.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/PrivacyPanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/GameManagerCounters.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/ui/GameSettings.h"
#include "game/ui/StoreLinks.h"
#include "support/SettleUi.h"
#include "support/SharedUIFixture.h"

namespace {

class RatingAndConsentTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        recording_ = eng::Platform::Recording();
        ASSERT_NE(recording_, nullptr);
        // The list is emptied so that a test counts only the pages it opened itself.
        recording_->openedUrls.clear();
    }
    RatingPopUp& Rating() { return *SharedPanels::RatingPopUp(); }
    ConsentPanel& Consent() { return *SharedPanels::ConsentPanel(); }
    // Shows the panel and runs frames until its opening animation is over. The result is false
    // when that state is not reached, so callers assert on it.
    template <class Panel>
    bool OpenFully(Panel& p) {
        p.Show(true);
        return StepUntil([&] { return p.CurrentShowState() == ShowState::Show; });
    }
    // Waits for Hide, the state after HideAnimation; a panel that is still closing does not count
    // as closed.
    template <class Panel>
    bool Closed(Panel& p) {
        return StepUntil([&] { return p.CurrentShowState() == ShowState::Hide; });
    }

    eng::RecordingPlatformServices* recording_ = nullptr;
};

TEST_F(RatingAndConsentTest, NextMinCountIsStoredAndStartsAtFive) {
    // Five is the fallback for a missing key, and the next check makes sure that asking for it
    // does not store it.
    EXPECT_EQ(RatingPopUp::NEXT_MIN_COUNT(), 5);
    EXPECT_FALSE(PrefManager::HasKey("Rating_NEXT_MIN_COUNT")) << "reading writes nothing";
    RatingPopUp::SetNEXT_MIN_COUNT(12);
    EXPECT_EQ(PrefManager::GetInt("Rating_NEXT_MIN_COUNT", 0), 12);
}

TEST_F(RatingAndConsentTest, LaterPutsTheNextRequestFiftyGamesOnAndCloses) {
    struct Case {
        int games, stored;
    };
    // A fresh install has counted no game: the later button stores 50.
    for (Case c : {Case{0, 50}, Case{7, 57}}) {
        SCOPED_TRACE(c.games);
        // Zero is left unwritten so the first pass really has no counter. The second pass stores 7
        // + 50 = 57 over the earlier 50: the base is the number of games played, not the previous
        // threshold, which would have given 100.
        if (c.games) Korvane::GameManagerCounters::SetTOTAL_GAME_COUNT(c.games);
        ASSERT_TRUE(OpenFully(Rating()));
        Tap(ButtonAt(Rating().gameObject(), "Buttons/LaterButton"));
        EXPECT_EQ(PrefManager::GetInt("Rating_NEXT_MIN_COUNT", 0), c.stored);
        EXPECT_TRUE(Closed(Rating()));
        EXPECT_TRUE(recording_->openedUrls.empty());
        EXPECT_FALSE(PrefManager::HasKey("RateUsClicked"));
    }
}

TEST_F(RatingAndConsentTest, RateOpensTheStorePageRemembersItAndCloses) {
    ASSERT_TRUE(OpenFully(Rating()));
    Tap(ButtonAt(Rating().gameObject(), "Buttons/RateButton"));
    ASSERT_EQ(recording_->openedUrls.size(), 1u);
    // The expected page is built from the running app's own package identifier, so the check holds
    // whatever the identifier is.
    EXPECT_EQ(recording_->openedUrls[0],
              StoreLinks::AppPage(eng::Platform::Services().PackageIdentifier()));
    EXPECT_EQ(PrefManager::GetString("RateUsClicked", ""), "true");
    // Rating leaves the threshold for the next request alone; only the later button moves it.
    EXPECT_FALSE(PrefManager::HasKey("Rating_NEXT_MIN_COUNT"));
    EXPECT_TRUE(Closed(Rating()));
}

TEST_F(RatingAndConsentTest, ASecondTapWhileTheRatingClosesAnswersNothing) {
    struct Case {
        const char* first;
        const char* second;
    };
    // The panel stays on screen for its closing animation; a double tap lands there.
    for (Case c : {Case{"Buttons/LaterButton", "Buttons/RateButton"},
                   Case{"Buttons/RateButton", "Buttons/RateButton"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        recording_->openedUrls.clear();
        ASSERT_TRUE(OpenFully(Rating()));
        // The order of the cases matters. The rate case stores RateUsClicked and nothing here
        // removes it, so the later case, which expects the key to be absent, has to come first.
        const bool rate = std::string(c.first) == "Buttons/RateButton";
        Tap(ButtonAt(Rating().gameObject(), c.first));
        // The second tap proves something only while the panel is still closing, so the state is
        // asserted before it.
        ASSERT_EQ(Rating().CurrentShowState(), ShowState::HideAnimation);
        // Counted after the first tap: 0 pages for the later button, 1 for the rate button. The
        // second tap must leave that number alone.
        const std::size_t pages = recording_->openedUrls.size();
        Tap(ButtonAt(Rating().gameObject(), c.second));
        EXPECT_EQ(recording_->openedUrls.size(), pages) << "the store page opened again";
        EXPECT_EQ(pages, rate ? 1u : 0u);
        EXPECT_EQ(PrefManager::HasKey("RateUsClicked"), rate) << "the first answer stands";
        EXPECT_TRUE(Closed(Rating()));
    }
}

TEST_F(RatingAndConsentTest, PrivacyButtonFollowsTheSettingsPolicy) {
    struct Case {
        const char* settings;  // nullptr: the shipped record
        bool button;
        // The exact log text, expected once. With nullptr the log is not looked at, and the case
        // is judged by the button alone.
        const char* error;
    } cases[] = {
        {nullptr, true, nullptr},
        {R"({"_privatePolicySetting": {"enable": false, "url": "https://x.example"}})", false,
         nullptr},
        {R"({})", false, nullptr},
        {R"({"_privatePolicySetting": {"enable": "yes"}})", false,
         "settings 'GameSettings': '_privatePolicySetting.enable' must be true or false"},
        {R"({"_privatePolicySetting": )", false, "settings 'GameSettings': the text is not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "shipped");
        // The panel decides on its first activation, so every case gets a fresh app (which
        // starts with no resources registered) and shared UI.
        TearDownApp();
        BootApp();
        // The record has to be in place before the shared UI is built and the panel opened, as the
        // button is decided on the first activation.
        if (c.settings) eng::Resources::RegisterText(GameSettings::kResourceName, c.settings);
        BuildSharedUI();
        ASSERT_TRUE(OpenFully(Consent()));
        // The button needs an explicit true: a missing section, a value of the wrong type and
        // broken text all leave it hidden, and the panel still opens.
        EXPECT_EQ(Shown(Consent()._privatePolicyBtn), c.button);
        if (c.error) {
            EXPECT_EQ(LogCount(eng::LogLevel::Error, c.error), 1);
        }
    }
}

TEST_F(RatingAndConsentTest, PrivacyOpensTheShippedTextInsideTheGameAndTheAnswersClose) {
    PrivacyPanel& page = *Consent()._privacyPanel;
    // Yes comes first, so on the second pass No has to overwrite a stored yes, not just match the
    // state of a new player.
    for (const char* answer : {"Buttons/YesButton", "Buttons/NoButton"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(OpenFully(Consent()));
        Tap(Consent()._privatePolicyBtn.Get());
        // The page has to finish opening before its text is read and its close button tapped.
        ASSERT_TRUE(StepUntil([&] { return page.CurrentShowState() == ShowState::Show; }));
        EXPECT_TRUE(recording_->openedUrls.empty()) << "no address leaves the game";
        EXPECT_EQ(page.gameObject()->Find("Policy/Label")->GetComponent<eng::ui::Text>()->GetText(),
                  PrivacyPanel::PolicyText());
        EXPECT_TRUE(Consent().Showing()) << "reading the policy answers nothing";
        Tap(ButtonAt(page.gameObject(), "CloseButton"));
        // The page is closed completely before the answer is tapped, since the answer buttons are
        // on the question panel that stayed open meanwhile.
        ASSERT_TRUE(Closed(page));
        Tap(ButtonAt(Consent().gameObject(), answer));
        EXPECT_TRUE(Closed(Consent()));
        EXPECT_EQ(PrivacyPanel::SharesPlayData(), std::string(answer) == "Buttons/YesButton");
    }
}

TEST_F(RatingAndConsentTest, SettingsPrivacyShowsTheAnswerAndTheSwitchTurnsItRound) {
    // This local type hides the fixture's Step() inside the test body; frames are advanced through
    // StepUntil here.
    struct Step {
        bool before;
        const char* shown;
        const char* button;
    } steps[] = {
        {false, "Play data: NOT SHARED", "SHARE DATA"},
        {true, "Play data: SHARED", "STOP SHARING"},
    };
    PrivacyPanel& page = *Consent()._privacyPanel;
    SettingPanel& settings = *SharedPanels::settingPanel();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        // Stores the starting answer before the panels open, so each pass checks one direction:
        // not shared to shared, then shared to not shared.
        PrivacyPanel::SetSharesPlayData(s.before);
        settings.Show(true);
        Tap(ButtonAt(settings.gameObject(), "Frame/PrivacyButton"));
        ASSERT_TRUE(StepUntil([&] { return page.CurrentShowState() == ShowState::Show; }));
        EXPECT_EQ(page._answerTxt->GetText(), s.shown);
        EXPECT_EQ(page._switchTxt->GetText(), s.button);
        Tap(ButtonAt(page.gameObject(), "SwitchButton"));
        EXPECT_EQ(PrivacyPanel::SharesPlayData(), !s.before);
        EXPECT_TRUE(PrefManager::Get(keys::ConsentAnswered)) << "the question counts as answered";
        EXPECT_NE(page._answerTxt->GetText(), s.shown) << "the new answer is shown at once";
        // Both panels are closed so that the next pass opens them again and has to show the newly
        // stored answer.
        page.Hide(false);
        settings.Show(false);
    }
}

// Every question of the game puts its safe answer on the left.
TEST_F(RatingAndConsentTest, TheSafeAnswerIsOnTheLeftInEveryQuestion) {
    struct Case {
        const char* name;
        eng::GameObject* panel;
        const char* safe;
        const char* other;
    } cases[] = {
        {"rating", Rating().gameObject(), "Buttons/LaterButton", "Buttons/RateButton"},
        {"data question", Consent().gameObject(), "Buttons/NoButton", "Buttons/YesButton"},
    };
    OpenFully(Rating());
    OpenFully(Consent());
    test::SettleUi();  // the rows place their children
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the left edge on screen, after layout, so the comparison covers where the row
        // really put the buttons and not their order in the tree.
        const auto x = [&](const char* path) {
            return c.panel->Find(path)->GetComponent<eng::ui::RectTransform>()->ScreenRect().x;
        };
        EXPECT_LT(x(c.safe), x(c.other));
    }
}

TEST(GameSettingsTest, MembersLeftOutKeepTheirDefaultsAndWrongTypesAreNamed) {
    const GameSettings full = GameSettings::Parse(
        R"({"_privatePolicySetting": {"enable": true, "url": "https://p.example"}})", "s");
    EXPECT_TRUE(full.PrivatePolicySetting().enable);
    EXPECT_EQ(full.PrivatePolicySetting().url, "https://p.example");
    // The missing enable falls back to false and the unknown member "other" is ignored without an
    // error.
    const GameSettings partial =
        GameSettings::Parse(R"({"_privatePolicySetting": {"url": "u"}, "other": 1})", "s");
    EXPECT_FALSE(partial.PrivatePolicySetting().enable);
    EXPECT_EQ(partial.PrivatePolicySetting().url, "u");

    // Each text breaks one level of the record: the top object, the section, a member's type, and
    // the JSON itself.
    struct Bad {
        const char* text;
        const char* message;
    } bad[] = {
        {"[]", "settings 'mine': the top level must be an object"},
        {R"({"_privatePolicySetting": 3})",
         "settings 'mine': '_privatePolicySetting' must be an object"},
        {R"({"_privatePolicySetting": {"url": 5}})",
         "settings 'mine': '_privatePolicySetting.url' must be a text, not 5"},
        {"{", "settings 'mine': the text is not JSON"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            GameSettings::Parse(b.text, "mine");
            // Reached only when Parse did not throw. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const eng::EngineError& e) {
            // The whole message is compared. Its 'mine' is the name given to Parse, which lets a
            // reader of the log find the faulty record.
            EXPECT_STREQ(e.what(), b.message);
        }
    }
}

}  // namespace
