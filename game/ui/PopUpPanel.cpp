/*
 * Fills a fixed set of button slots from a view model and runs the pressed button's callback. Both
 * ShowAs methods build a model, apply it with SetMViewModel and then open the panel. A press goes
 * from the slot's handler, which looks its callback up by index in the stored model, to
 * OnClickButton.
 */
#include "game/ui/PopUpPanel.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/ui/SharedUIManager.h"

void PopUpPanel::SetMViewModel(ViewModel model) {
    if (_buttons.size() < model.Buttons.size()) throw std::length_error("Too Many Buttons");
    if (_titleTxt) _titleTxt->SetText(model.Title);
    if (_messageTxt) _messageTxt->SetText(model.Message);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        eng::ui::Button* slot = _buttons[i].Get();
        if (!slot) continue;
        const bool used = i < model.Buttons.size();
        slot->gameObject()->SetActive(used);
        if (!used) continue;
        // Slots are reused, so without this a press would also run the handlers added for earlier
        // contents.
        slot->onClick.RemoveAllListeners();
        // The handler reads the callback from the stored model, so it never outlives it.
        slot->onClick.AddListener([this, i] {
            if (Closing()) return;  // a second press must not run the callback again
            SharedUIManager::OnClickSound();
            OnClickButton(_mViewModel.Buttons[i].Callback);
        });
        if (auto* caption = slot->gameObject()->GetComponentInChildren<eng::ui::Text>(true))
            caption->SetText(model.Buttons[i].Title);
    }
    // Moved last because the loop still reads the captions from `model`; the handlers read the
    // stored copy only when pressed.
    _mViewModel = std::move(model);
}

void PopUpPanel::ShowAsConfirmation(const std::string& title, const std::string& message,
                                    std::function<void(bool)> callback) {
    ViewModel model{title, message, {}};
    model.Buttons.push_back({"NO", [callback] {
                                 if (callback) callback(false);
                             }});
    model.Buttons.push_back({"YES", [callback] {
                                 if (callback) callback(true);
                             }});
    // Needs at least two slots; with fewer this throws and the panel is not opened.
    SetMViewModel(std::move(model));
    Show(true);
}

void PopUpPanel::ShowAsInfo(const std::string& title, const std::string& message,
                            std::function<void()> onClose) {
    SetMViewModel({title, message, {{"OK", std::move(onClose)}}});
    Show(true);
}

void PopUpPanel::OnClickButton(const std::function<void()>& action) {
    // A copy: the callback may replace the content, and with it the function it runs from.
    const std::function<void()> run = action;
    // The callback does not wait for the closing to finish, so it may run while the animation is
    // still playing.
    Hide(true);
    if (run) run();
}
