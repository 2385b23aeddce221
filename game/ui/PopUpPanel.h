#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowHidable.h"

/// The shared message pop-up: a title, a message and a row of button slots, filled from a
/// small view model. It is reused: every ShowAsConfirmation or ShowAsInfo replaces the whole
/// content and opens it, and every button closes it before it runs its own callback.
class PopUpPanel : public ShowHidable {
public:
    /// What the pop-up shows.
    struct ViewModel {
        /// One button of the row: its caption and what it does after closing the pop-up.
        struct Button {
            std::string Title;
            /// May be empty: the button then only closes the pop-up.
            std::function<void()> Callback;
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    // Set where the panel is built.
    eng::Handle<eng::ui::Text> _titleTxt;
    eng::Handle<eng::ui::Text> _messageTxt;
    /// The button slots of the layout, in order.
    std::vector<eng::Handle<eng::ui::Button>> _buttons;

    /// The content last applied.
    const ViewModel& MViewModel() const { return _mViewModel; }
    /// Applies `model`: texts, one slot per button (the rest hidden), and on each used slot
    /// exactly one code handler, replacing the earlier ones (the scene's wiring stays).
    /// More buttons than slots throws std::length_error "Too Many Buttons" and changes
    /// nothing.
    void SetMViewModel(ViewModel model);

    /// A yes/no question: "NO" (left, the safe answer) delivers false, "YES" true; opens the
    /// pop-up. On a pop-up that is already open the content is replaced and then the opening throws
    /// eng::InvalidOperationException.
    void ShowAsConfirmation(const std::string& title, const std::string& message,
                            std::function<void(bool)> callback = {});
    /// A message with an "OK" button that runs `onClose`; opens the pop-up (same rule when
    /// it is already open).
    void ShowAsInfo(const std::string& title, const std::string& message,
                    std::function<void()> onClose = {});
    /// Closes the pop-up, then runs `action` if there is one.
    void OnClickButton(const std::function<void()>& action);

private:
    ViewModel _mViewModel;
};
