/*
 * Fills a dialog and handles its buttons. Each SetPopUpDetails overload goes through
 * SetNameHeadingAndImage, which also picks the layout, and the one-button overloads then call
 * SinglePositiveButton. The object name set there is what PositiveButtonCallBack later checks to
 * tell the rate-us request from other dialogs.
 */
#include "game/ui/DialogBox.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/StoreLinks.h"

namespace {

/// Moves `c`'s box to horizontal position `x`, its height kept.
void SetX(eng::Component* c, float x) {
    if (!c) return;
    auto* rect = c->gameObject()->GetComponent<eng::ui::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void SetCaption(eng::ui::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* caption = button->gameObject()->GetComponentInChildren<eng::ui::Text>(true))
        caption->SetText(text);
}

void SetShown(eng::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

/// Widens `text` to its parent's width less `margin` on each side: the room a picture left.
void SpanParent(eng::Component* text, float margin) {
    if (!text) return;
    auto* rect = text->gameObject()->GetComponent<eng::ui::RectTransform>();
    eng::GameObject* parent = text->gameObject()->Parent();
    auto* box = parent ? parent->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect || !box) return;
    // In a parent 600 wide with a margin of 60 the target is 480: a text of 300 grows to 480,
    // while one of 500 keeps its width. The text is never narrowed.
    const float width = box->Size().x - 2 * margin;
    if (width > rect->SizeDelta().x) rect->SetSizeDelta({width, rect->SizeDelta().y});
}

}  // namespace

void DialogBox::Start() {
    // The name is checked at the press and not here, so it makes no difference to the buttons
    // whether the dialog is filled before or after this runs.
    if (positiveButton) positiveButton->onClick.AddListener([this] { PositiveButtonCallBack(); });
    if (negativeButton) negativeButton->onClick.AddListener([this] { NegativeButtonCallBack(); });
    if (autoDestroy) eng::Destroy(gameObject(), kAutoDestroySeconds);
}

void DialogBox::SetNameHeadingAndImage(const std::string& popUpName, const std::string& heading,
                                       eng::SpritePtr image) {
    gameObject()->SetName(popUpName);
    if (headingText) headingText->SetText(heading);
    // With a picture the positions of the template stay as they are. This branch does not undo a
    // centred layout from an earlier call, which is why a dialog is filled once.
    if (image) {
        if (displayImage) {
            displayImage->SetSprite(std::move(image));
            displayImage->SetNativeSize();
            SetShown(displayImage.Get(), true);
        }
        return;
    }
    // No picture is not an error: the texts and buttons close up in the middle.
    SetShown(displayImage.Get(), false);
    SetX(instructionText.Get(), 0);
    SpanParent(instructionText.Get(), kCentredTextMargin);
    SetX(headingText.Get(), 0);
    SetX(positiveButton.Get(), kPositiveX);
    SetX(negativeButton.Get(), kNegativeX);
}

// This has to run after SetNameHeadingAndImage, which without a picture moves the positive button
// to kPositiveX and would undo the centring.
void DialogBox::SinglePositiveButton(const std::string& positiveButtonText) {
    SetShown(negativeButton.Get(), false);
    SetX(positiveButton.Get(), 0);
    SetCaption(positiveButton.Get(), positiveButtonText);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText,
                                const std::string& negativeButtonText,
                                const std::string& instruction, eng::SpritePtr image,
                                const std::string& bottomLine) {
    SetNameHeadingAndImage(popUpName, heading, std::move(image));
    if (instructionText) instructionText->SetText(instruction);
    if (bottomLineText) {
        // A template without a bottom line ignores the text passed in and hides the label.
        if (hasBottomLine) bottomLineText->SetText(bottomLine);
        SetShown(bottomLineText.Get(), hasBottomLine);
    }
    SetCaption(positiveButton.Get(), positiveButtonText);
    SetCaption(negativeButton.Get(), negativeButtonText);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText,
                                const std::string& instruction, eng::SpritePtr image) {
    // The text may be set before the layout because centring changes only its position and width.
    if (instructionText) instructionText->SetText(instruction);
    SetNameHeadingAndImage(popUpName, heading, std::move(image));
    SinglePositiveButton(positiveButtonText);
}

void DialogBox::SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                                const std::string& positiveButtonText, eng::SpritePtr image) {
    SetNameHeadingAndImage(popUpName, heading, std::move(image));
    // Without a picture the call above has already centred and widened the body text; hiding it
    // afterwards makes that irrelevant.
    SetShown(instructionText.Get(), false);
    SinglePositiveButton(positiveButtonText);
}

void DialogBox::PositiveButtonCallBack() {
    SharedUIManager::OnClickSound();
    // The name must match exactly, so a rate-us dialog filled under another name would only close.
    // The check comes before the removal, while the object is certainly still there.
    if (gameObject()->Name() == kRateUsName) StoreLinks::OpenAppPageToRate();
    eng::Destroy(gameObject());
}

void DialogBox::NegativeButtonCallBack() {
    SharedUIManager::OnClickSound();
    eng::Destroy(gameObject());
}
