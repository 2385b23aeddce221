#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// A stand-alone dialog, made from a template, filled once and placed under the game's
/// canvas; it removes itself at the first press of either button (or, with autoDestroy, 2 s
/// after it starts). Its identity is its object's name: "RateUsPopUp", the request to rate
/// the game, is the only name whose positive button does something besides closing.
/// Several dialogs may be on screen at once; each is independent.
class DialogBox : public eng::Component {
public:
    /// The name of the rate-us request.
    static constexpr const char* kRateUsName = "RateUsPopUp";
    /// Seconds an autoDestroy dialog stays.
    static constexpr float kAutoDestroySeconds = 2.0f;

    // Set in the template.
    eng::Handle<eng::ui::Text> headingText;
    eng::Handle<eng::ui::Text> instructionText;
    eng::Handle<eng::ui::Image> displayImage;
    /// Left in the centred two-button layout.
    eng::Handle<eng::ui::Button> positiveButton;
    /// Right in the centred two-button layout.
    eng::Handle<eng::ui::Button> negativeButton;
    eng::Handle<eng::ui::Text> bottomLineText;
    bool autoDestroy = false;
    bool hasBottomLine = false;

    /// Horizontal positions of the buttons in the centred two-button layout.
    // The safe answer on the left, as in every question of the game.
    static constexpr float kPositiveX = 150, kNegativeX = -150;
    /// Room kept on each side of the centred body text, inside the dialog's frame.
    static constexpr float kCentredTextMargin = 60;

    /// Two buttons, body text, an optional picture (none centres the layout) and the bottom
    /// line when the template has one.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText,
                         const std::string& negativeButtonText, const std::string& instruction,
                         eng::SpritePtr image, const std::string& bottomLine);
    /// One centred button with body text; the bottom line is left as it is.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, const std::string& instruction,
                         eng::SpritePtr image);
    /// One centred button, no body text.
    void SetPopUpDetails(const std::string& popUpName, const std::string& heading,
                         const std::string& positiveButtonText, eng::SpritePtr image);

    /// The rate-us request opens the app's store page and remembers the visit; then, for any
    /// dialog, it goes away at the end of the frame.
    void PositiveButtonCallBack();
    /// The dialog goes away at the end of the frame.
    void NegativeButtonCallBack();

protected:
    /// Wires the two buttons and schedules the automatic removal.
    void Start() override;

private:
    /// The name and heading, then the picture at its own size or, without one, the centred
    /// layout.
    void SetNameHeadingAndImage(const std::string& popUpName, const std::string& heading,
                                eng::SpritePtr image);
    /// The negative button hidden and the positive one alone in the middle.
    void SinglePositiveButton(const std::string& positiveButtonText);
};
