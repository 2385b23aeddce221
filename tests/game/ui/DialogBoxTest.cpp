/*
 * Checks the pop-up dialogs that the ads manager builds from its template under its canvas. Tests
 * ask for a dialog, read its texts and layout, then tap an answer or let time pass and look at
 * what remains. Yes on the rating request also opens a store page and stores a flag that stops
 * later requests, so the recorded links and the preferences are checked along with the dialogs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/art/Icons.h"
#include "game/progress/PrefManager.h"
#include "game/scenes/SharedUI.h"
#include "game/ui/DialogBox.h"
#include "game/ui/StoreLinks.h"
#include "support/ScriptedAds.h"
#include "support/SharedUIFixture.h"

namespace {

class DialogBoxTest : public SharedUITest {
protected:
    void SetUp() override {
        SharedUITest::SetUp();
        ads_ = ScriptedAds::Install();
        // Needs the manager that Install has just provided, so it comes after it.
        ConnectDialogs(*ads_.manager);
        recording_ = eng::Platform::Recording();
        ASSERT_NE(recording_, nullptr);
        // The recording belongs to the platform and not to this fixture; emptying it lets a test
        // count only its own links.
        recording_->openedUrls.clear();
    }
    AdsManager& Ads() { return *ads_.manager; }

    static bool Shown(eng::Component* c) { return c->gameObject()->ActiveSelf(); }
    static float X(eng::Component* c) {
        return c->gameObject()->GetComponent<eng::ui::RectTransform>()->AnchoredPosition().x;
    }
    static eng::RectF Box(eng::Component* c) {
        return c->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    }
    static std::string Caption(eng::ui::Button* b) {
        return b->gameObject()->GetComponentInChildren<eng::ui::Text>(true)->GetText();
    }
    /// The dialog named `name` that is not on its way out, or nullptr.
    DialogBox* Find(const std::string& name) {
        // A closed dialog may still be found by name while its destruction is pending, so it
        // counts as gone from the moment it is marked.
        eng::GameObject* go = ads_.manager->CanvasObj->Find(name);
        return go && !go->IsDestroying() ? go->GetComponent<DialogBox>() : nullptr;
    }

    ScriptedAds ads_;
    eng::RecordingPlatformServices* recording_ = nullptr;
};

TEST_F(DialogBoxTest, RateUsRequestHasItsTextsCentredUnderTheCanvas) {
    DialogBox* d = Ads().ShowRateUsPopUp();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gameObject()->Name(), "RateUsPopUp");
    EXPECT_EQ(d->gameObject()->Parent(), Ads().CanvasObj.Get());
    EXPECT_EQ(TextOf(d->headingText), "RATE US?");
    EXPECT_EQ(TextOf(d->instructionText),
              "You might have liked our game, tap on YES and give us a review.");
    EXPECT_EQ(Caption(d->positiveButton.Get()), "YES");
    EXPECT_EQ(Caption(d->negativeButton.Get()), "NO");
    EXPECT_FALSE(Shown(d->displayImage.Get()));
    EXPECT_FALSE(Shown(d->bottomLineText.Get())) << "the template has no bottom line";
    // With no picture, the text moves to the middle; the test with a picture below expects it to
    // the right of centre.
    EXPECT_EQ(X(d->instructionText.Get()), 0);
    EXPECT_EQ(X(d->headingText.Get()), 0);
    EXPECT_EQ(X(d->negativeButton.Get()), -150) << "the safe answer on the left";
    EXPECT_EQ(X(d->positiveButton.Get()), 150);
    // The picture's room goes to the text: it is no narrower than the answers under it, and
    // stays inside the frame.
    const eng::RectF body = Box(d->instructionText.Get());
    const eng::RectF frame =
        Box(d->instructionText->gameObject()->Parent()->GetComponent<eng::ui::RectTransform>());
    // The text has to reach at least from the left edge of one answer to the right edge of the
    // other, and these two checks hold the inner half of that span.
    EXPECT_LE(body.x, Box(d->positiveButton.Get()).x);
    EXPECT_GE(body.XMax(), Box(d->negativeButton.Get()).XMax());
    EXPECT_GT(body.x, frame.x);
    EXPECT_LT(body.XMax(), frame.XMax());
}

TEST_F(DialogBoxTest, ShowPopUpPicksItsLayoutFromTheTextsGiven) {
    // The instruction decides the layout: without it there is a single centred button, even if a
    // negative text is given. With both texts the positive button moves to 150 to make room for
    // the other.
    struct Case {
        const char* negative;
        const char* instruction;
        bool negativeShown, instructionShown;
        float positiveX;
    } cases[] = {
        {"", "Body", false, true, 0},     // one button with body text
        {"No", "", false, false, 0},      // one button alone; the negative text is ignored
        {"", "", false, false, 0},        // the same
        {"No", "Body", true, true, 150},  // both buttons and the body text, the safe one left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.negative) + "/" + c.instruction);
        DialogBox* d =
            Ads().ShowPopUp("Notice", "HEADING", "OK", c.negative, c.instruction, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->gameObject()->Name(), "Notice");
        EXPECT_EQ(TextOf(d->headingText), "HEADING");
        EXPECT_EQ(Caption(d->positiveButton.Get()), "OK");
        EXPECT_TRUE(Shown(d->positiveButton.Get()));
        EXPECT_EQ(Shown(d->negativeButton.Get()), c.negativeShown);
        EXPECT_EQ(Shown(d->instructionText.Get()), c.instructionShown);
        if (c.instructionShown) {
            EXPECT_EQ(TextOf(d->instructionText), c.instruction);
        }
        EXPECT_EQ(X(d->positiveButton.Get()), c.positiveX);
        EXPECT_EQ(X(d->instructionText.Get()), 0) << "no picture: centred";
        EXPECT_FALSE(Shown(d->displayImage.Get()));
        // Removed at once, so that the next case doesn't meet a second dialog of the same name.
        eng::DestroyImmediate(d->gameObject());
    }
}

TEST_F(DialogBoxTest, APictureIsShownAtItsOwnSizeBesideTheText) {
    auto picture = eng::Sprite::Create(art::Icon(art::IconKind::Coins, 200));
    DialogBox* d = Ads().ShowPopUp("Notice", "FREE COINS", "Yes", "No", "Watch?", picture);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Shown(d->displayImage.Get()));
    EXPECT_EQ(d->displayImage->GetSprite(), picture);
    const auto* rect = d->displayImage->gameObject()->GetComponent<eng::ui::RectTransform>();
    // The sprite's own pixel size is expected, with no scaling to a fixed frame.
    EXPECT_EQ(rect->SizeDelta().x, float(picture->Width()));
    EXPECT_EQ(rect->SizeDelta().y, float(picture->Height()));
    EXPECT_GT(X(d->instructionText.Get()), 0) << "the text keeps its place beside the picture";
}

TEST_F(DialogBoxTest, YesOnTheRateUsRequestOpensTheStorePageAndEndsTheRequests) {
    DialogBox* d = Ads().ShowRateUsPopUp();
    ASSERT_NE(d, nullptr);
    // Gives the new dialog a frame to start before it is tapped.
    Step();
    Tap(d->positiveButton.Get());
    ASSERT_EQ(recording_->openedUrls.size(), 1u);
    EXPECT_EQ(recording_->openedUrls[0], StoreLinks::kStoreHost + "/store/apps/details?id=" +
                                             eng::Platform::Services().PackageIdentifier());
    // The flag is stored as the text "true", not as a number, so it is read with GetString.
    EXPECT_EQ(PrefManager::GetString("RateUsClicked", ""), "true");
    EXPECT_EQ(Find("RateUsPopUp"), nullptr);

    // Counted after the dialog was closed, so an unchanged number shows that the refused request
    // added nothing to the canvas.
    const std::size_t children = Ads().CanvasObj->Children().size();
    EXPECT_EQ(Ads().ShowRateUsPopUp(), nullptr);
    EXPECT_EQ(LogCount(eng::LogLevel::Info,
                       "User has rated this app, No need to show this pop up any more"),
              1);
    EXPECT_EQ(Ads().CanvasObj->Children().size(), children) << "nothing is shown";
}

TEST_F(DialogBoxTest, NoDestroysTheRequestWithoutStoringAndItComesBack) {
    DialogBox* d = Ads().ShowRateUsPopUp();
    ASSERT_NE(d, nullptr);
    Step();
    Tap(d->negativeButton.Get());
    EXPECT_EQ(Find("RateUsPopUp"), nullptr);
    EXPECT_TRUE(recording_->openedUrls.empty());
    // Even a stored "false" would fail here: after No the key must be absent, and the next request
    // is shown again.
    EXPECT_FALSE(PrefManager::HasKey("RateUsClicked"));
    EXPECT_NE(Ads().ShowRateUsPopUp(), nullptr);
}

// The store page hangs on the rating request alone; the same positive button on a dialog of
// another name opens nothing and stores nothing.
TEST_F(DialogBoxTest, YesOnAnyOtherDialogOnlyClosesIt) {
    DialogBox* d = Ads().ShowPopUp("Notice", "HELLO", "OK", "", "Body", nullptr);
    Step();
    Tap(d->positiveButton.Get());
    EXPECT_EQ(Find("Notice"), nullptr);
    EXPECT_TRUE(recording_->openedUrls.empty());
    EXPECT_FALSE(PrefManager::HasKey("RateUsClicked"));
}

TEST_F(DialogBoxTest, AutoDestroyRemovesTheDialogTwoSecondsAfterItStarts) {
    struct Case {
        bool autoDestroy;
        bool goneAfterTwoSeconds;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.autoDestroy);
        DialogBox* d = Ads().ShowPopUp("Timed", "T", "OK", "", "", nullptr);
        // Set before the dialog's first frame, because the two seconds run from its start and not
        // from its creation.
        d->autoDestroy = c.autoDestroy;
        // The handle turns false once the dialog is destroyed, where the plain pointer would be
        // left dangling.
        eng::Handle<DialogBox> handle(d);
        Step(1);  // it starts
        // The waits stand on both sides of the two seconds: 110 frames fall just short, and 12
        // more, 122 in all, go past them.
        Step(110);
        EXPECT_TRUE(handle) << "still there before 2 s";
        Step(12);
        EXPECT_EQ(!handle, c.goneAfterTwoSeconds);
        // The case without autoDestroy leaves its dialog standing, so it is removed by hand.
        if (handle) eng::DestroyImmediate(handle->gameObject());
    }
}

TEST_F(DialogBoxTest, SeveralDialogsLiveAndCloseIndependently) {
    DialogBox* a = Ads().ShowPopUp("First", "A", "OK", "No", "a", nullptr);
    DialogBox* b = Ads().ShowPopUp("Second", "B", "OK", "No", "b", nullptr);
    ASSERT_NE(a, b);
    Step();
    Tap(b->negativeButton.Get());  // the later one is on top
    EXPECT_EQ(Find("Second"), nullptr);
    // Compares the object itself, so the first dialog must have survived the closing of the second
    // and not been built anew.
    ASSERT_EQ(Find("First"), a);
    Tap(a->positiveButton.Get());
    EXPECT_EQ(Find("First"), nullptr);
}

TEST_F(DialogBoxTest, WithoutTemplateOrCanvasNothingIsShownAndTheLogSaysWhy) {
    struct Case {
        bool dropTemplate;
        const char* missing;
    };
    for (Case c : {Case{true, "dialog template"}, Case{false, "canvas"}}) {
        SCOPED_TRACE(c.missing);
        AdsManager& ads = Ads();
        // Both are kept and put back at the end of each round, so every case lacks just one of the
        // two.
        const eng::Template keep = ads.DialogBox;
        eng::GameObject* canvas = ads.CanvasObj.Get();
        if (c.dropTemplate)
            ads.DialogBox = nullptr;
        else
            ads.CanvasObj = {};
        EXPECT_EQ(ads.ShowRateUsPopUp(), nullptr);
        EXPECT_EQ(ads.ShowPopUp("N", "H", "OK", "", "", nullptr), nullptr);
        // Two messages, one from each call above. The cases name different things, so lines logged
        // in the first round don't add to the second one's count.
        EXPECT_EQ(LogCount(eng::LogLevel::Error, std::string("no ") + c.missing), 2);
        ads.DialogBox = keep;
        ads.CanvasObj = canvas;
    }
}

}  // namespace
