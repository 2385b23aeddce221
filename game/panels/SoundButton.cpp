/*
 * Ties a button to one of four stored switches, chosen by `kind`. A tap writes the opposite value,
 * and the picture then follows the switch's change event, to which the control is subscribed only
 * while enabled. `Value`, `Changed` and `OnClick` each choose by `kind`, so a new kind needs a
 * case in all three.
 */
#include "game/panels/SoundButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SharedUIManager.h"

void SoundButton::Awake() {
    // Found before `ShowValue`, which draws nothing without the button.
    _button = gameObject()->GetComponent<eng::ui::Button>();
    if (eng::ui::Button* b = _button.Get()) b->onClick.AddPersistentListener([this] { OnClick(); });
    ShowValue(Value());
}

namespace {

/// Raised with the new value after the help switch changed.
eng::Event<bool>& HelpStateChanged() {
    // One event for all help controls, created on first use.
    static eng::Event<bool> e;
    return e;
}

}  // namespace

bool SoundButton::Value() const {
    switch (kind) {
        case Kind::Vibration:
            return AudioManager::IsVibrationEnable();
        case Kind::Help:
            return PrefManager::Get(keys::ShowHelp);
        case Kind::Music:
            return AudioManager::IsMusicEnable();
        case Kind::Sound:
            break;
    }
    return AudioManager::IsSoundEnable();
}

// `OnDisable` asks here again for the event to unsubscribe from, so `kind` must stay the same
// while subscribed.
eng::Event<bool>& SoundButton::Changed() const {
    switch (kind) {
        case Kind::Vibration:
            return AudioManager::VibrationStateChanged();
        case Kind::Help:
            return HelpStateChanged();
        case Kind::Music:
            return AudioManager::MusicStateChanged();
        case Kind::Sound:
            break;
    }
    return AudioManager::SoundStateChanged();
}

void SoundButton::OnEnable() {
    // The switch may have changed on another panel while this one was hidden.
    ShowValue(Value());
    // Keeps one subscription at a time, as `token_` can hold only one.
    if (subscribed_) return;
    token_ = Changed().Subscribe([this](bool on) { ShowValue(on); });
    subscribed_ = true;
}

void SoundButton::OnDisable() {
    if (!subscribed_) return;
    Changed().Unsubscribe(token_);
    subscribed_ = false;
}

void SoundButton::OnClick() {
    SharedUIManager::OnClickSound();
    const bool on = !Value();
    switch (kind) {
        case Kind::Vibration:
            AudioManager::SetIsVibrationEnable(on);
            break;
        case Kind::Help:
            PrefManager::Set(keys::ShowHelp, on);
            // Raised after the write, so a listener that reads the preference finds the new value;
            // this control's own picture changes through it too.
            HelpStateChanged().Raise(on);
            break;
        case Kind::Music:
            AudioManager::SetIsMusicEnable(on);
            break;
        case Kind::Sound:
            AudioManager::SetIsSoundEnable(on);
            break;
    }
}

void SoundButton::ShowValue(bool on) {
    eng::ui::Button* b = _button.Get();
    if (!b) return;
    if (auto* image = b->gameObject()->GetComponent<eng::ui::Image>())
        image->SetSprite(_soundEnableAndDisableSprites[on ? 0 : 1]);
}
