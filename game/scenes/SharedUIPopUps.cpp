// The pop-up, the rating and consent panels, and the dialog template.
#include <string>

#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/PrivacyPanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/UiKit.h"
#include "game/ui/DialogBox.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/StoreLinks.h"

namespace SharedUIParts {
namespace {

using eng::Vec2;
using namespace UiKit;

constexpr Vec2 kSlotSize{240, 140};

/// A body text in the panel's ink, regular weight.
eng::ui::Text* Body(const std::string& name, eng::GameObject* parent, const std::string& text,
                    float size, Vec2 anchor, Vec2 pos, Vec2 box) {
    auto* t = LabelAt(name, parent, text, size, ToUi(art::ui::kInk), anchor, pos, box);
    t->SetBold(false);
    return t;
}

/// A body text that is its own box, so that moving or hiding the text moves or hides the box.
eng::ui::Text* TextBox(const std::string& name, eng::GameObject* parent, float size, Vec2 anchor,
                       Vec2 pos, Vec2 box) {
    auto* t = Node(name, parent, anchor, pos, box)->AddComponent<eng::ui::Text>();
    t->SetFontSize(size);
    t->SetColor(ToUi(art::ui::kInk));
    return t;
}

/// A centred row along the frame's foot for the panel's buttons.
eng::GameObject* ButtonRow(eng::GameObject* frame, float y = 130) {
    auto* row = Node("Buttons", frame, {0.5f, 0}, {0, y}, {800, kSlotSize.y + 10});
    auto* layout = row->AddComponent<eng::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    return row;
}

/// One of the two answers in a panel's button row.
eng::ui::Button* Answer(eng::GameObject* row, const std::string& name, art::ButtonColor color,
                        const std::string& caption) {
    return PillButton(name, row, color, caption, {0.5f, 0.5f}, {}, {300, kSlotSize.y});
}

/// Wires `answer` to `button` as the scene would, once per opening: a tap that lands while
/// `panel` is already closing answers nothing (a double tap on RATE opened the store twice).
template <class Panel, class Action>
void OnAnswer(eng::ui::Button* button, Panel* panel, Action answer) {
    button->onClick.AddPersistentListener([panel, answer] {
        if (!panel->Closing()) answer();
    });
}

}  // namespace

PopUpPanel* BuildPopUpPanel(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    eng::ui::Text* title = nullptr;
    auto* popUp = AnimatedPanel<PopUpPanel>(canvas, "PopUpPanel", {860, 660}, "", frame, &title);
    popUp->_titleTxt = title;
    popUp->_messageTxt = Body("Message", frame, "", 50, {0.5f, 0.5f}, {0, 50}, {760, 260});
    // Three slots; the layout row closes up around the ones a view model uses.
    auto* row = ButtonRow(frame);
    const art::ButtonColor colors[] = {art::ButtonColor::Blue, art::ButtonColor::Green,
                                       art::ButtonColor::Orange};
    for (int i = 0; i < 3; ++i)
        popUp->_buttons.push_back(PillButton("Slot" + std::to_string(i + 1), row, colors[i], "",
                                             {0.5f, 0.5f}, {}, kSlotSize));
    return popUp;
}

RatingPopUp* BuildRatingPopUp(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    auto* rating = AnimatedPanel<RatingPopUp>(canvas, "RatingPopUp", {860, 820}, "RATE US", frame);
    auto* stars = Node("Stars", frame, {0.5f, 1}, {0, -250}, {700, 130});
    auto* line = stars->AddComponent<eng::ui::HorizontalLayoutGroup>();
    line->SetSpacing(14);
    line->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    for (int i = 0; i < 5; ++i)
        Picture("Star", stars, GlyphSprite(art::GlyphKind::Star, 118), {0.5f, 0.5f}, {},
                {118, 118});
    Body("Message", frame, "Enjoying Tube Sort? Tell other players with a review!", 50,
         {0.5f, 0.5f}, {0, -20}, {740, 180});

    auto* row = ButtonRow(frame);
    // The safe answer on the left. Rating means the store page: that visit is what stops
    // the requests for good.
    OnAnswer(Answer(row, "LaterButton", art::ButtonColor::Grey, "LATER"), rating,
             [rating] { rating->OnClickLater(); });
    OnAnswer(Answer(row, "RateButton", art::ButtonColor::Green, "RATE"), rating, [rating] {
        rating->OnClickRate();
        StoreLinks::OpenAppPageToRate();
    });
    return rating;
}

PrivacyPanel* BuildPrivacyPanel(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    auto* page = AnimatedPanel<PrivacyPanel>(canvas, "PrivacyPanel", {920, 1040}, "PRIVACY", frame);
    CloseButton(frame)->onClick.AddPersistentListener([page] {
        SharedUIManager::OnClickSound();
        page->Hide(true);
    });
    auto* text =
        Body("Policy", frame, PrivacyPanel::PolicyText(), 38, {0.5f, 1}, {0, -400}, {800, 460});
    text->SetAlignment(eng::TextAnchor::MiddleLeft);
    page->_answerTxt = Body("Answer", frame, "", 46, {0.5f, 0}, {0, 290}, {820, 80});
    page->_answerTxt->SetBold(true);
    auto* change = PillButton("SwitchButton", frame, art::ButtonColor::Blue, "", {0.5f, 0},
                              {0, 150}, {560, 130});
    change->onClick.AddPersistentListener([page] { page->OnClickSwitch(); });
    page->_switchTxt = change->gameObject()->Find("Label")->GetComponent<eng::ui::Text>();
    return page;
}

ConsentPanel* BuildConsentPanel(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    auto* consent =
        AnimatedPanel<ConsentPanel>(canvas, "ConsentPanel", {900, 1000}, "YOUR DATA", frame);
    Picture("Shield", frame, GlyphSprite(art::GlyphKind::Check, 150), {0.5f, 1}, {0, -250},
            {150, 150});
    Body("Message", frame,
         "Tube Sort keeps your progress on this device. May we use anonymous play data to "
         "make the game better?",
         48, {0.5f, 0.5f}, {0, 20}, {780, 260});
    auto* privacy = PillButton("PrivacyButton", frame, art::ButtonColor::Purple, "PRIVACY POLICY",
                               {0.5f, 0}, {0, 320}, {480, 110});
    privacy->onClick.AddPersistentListener([consent] { consent->OnClickPrivacy(); });
    consent->_privatePolicyBtn = privacy;

    // The answer is asked for once (the menu opens the panel until it has been given) and is
    // stored by the panel: a no stops the play-data reports. The safe answer sits on the left.
    auto* row = ButtonRow(frame);
    OnAnswer(Answer(row, "NoButton", art::ButtonColor::Grey, "NO"), consent,
             [consent] { consent->OnClickNo(); });
    OnAnswer(Answer(row, "YesButton", art::ButtonColor::Green, "YES"), consent,
             [consent] { consent->OnClickYes(); });
    return consent;
}

eng::GameObject* BuildDialogBox(eng::GameObject* parent) {
    auto* root = Fill("DialogBox", parent);
    auto* dialog = root->AddComponent<DialogBox>();
    Dimmer(root);
    eng::ui::Text* heading = nullptr;
    auto* frame = Frame("Frame", root, {880, 760}, "", &heading);
    dialog->headingText = heading;
    // With a picture it stands on the left and the text beside it; without one the layout
    // closes up in the middle.
    auto* picture = Picture("Image", frame, nullptr, {0.5f, 0.5f}, {-250, 60}, {240, 240});
    picture->SetPreserveAspect(true);
    dialog->displayImage = picture;
    dialog->instructionText =
        TextBox("Instruction", frame, 48, {0.5f, 0.5f}, {130, 60}, {500, 300});
    auto* bottom = TextBox("BottomLine", frame, 34, {0.5f, 0}, {0, 235}, {760, 56});
    bottom->SetColor(ToUi(art::ui::kGreyDark));
    dialog->bottomLineText = bottom;
    dialog->positiveButton = PillButton("PositiveButton", frame, art::ButtonColor::Green, "",
                                        {0.5f, 0}, {DialogBox::kPositiveX, 130}, {260, 140});
    dialog->negativeButton = PillButton("NegativeButton", frame, art::ButtonColor::Grey, "",
                                        {0.5f, 0}, {DialogBox::kNegativeX, 130}, {260, 140});
    return root;
}

}  // namespace SharedUIParts
