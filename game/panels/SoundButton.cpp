/*
 * Keeps a button's picture in step with one stored switch. A tap just writes the opposite value;
 * the picture is redrawn by the change event, or by a fresh read on enabling.
 */
#include "game/panels/SoundButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SharedUIManager.h"

void SoundButton::Awake() {
    _button = gameObject()->GetComponent<eng::ui::Button>();
    if (eng::ui::Button* b = _button.Get()) b->onClick.AddPersistentListener([this] { OnClick(); });
    ShowValue(Value());
}

bool SoundButton::Value() const {
    return isVibration ? AudioManager::IsVibrationEnable() : AudioManager::IsSoundEnable();
}

// Subscribing and unsubscribing both choose the event through `isVibration`, so it must not change
// while subscribed.
eng::Event<bool>& SoundButton::Changed() const {
    return isVibration ? AudioManager::VibrationStateChanged() : AudioManager::SoundStateChanged();
}

void SoundButton::OnEnable() {
    // The switch may have changed on another panel while this one was hidden.
    ShowValue(Value());
    // A second subscription would overwrite `token_`, and the first could no longer be removed.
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
    if (isVibration)
        AudioManager::SetIsVibrationEnable(!Value());
    else
        AudioManager::SetIsSoundEnable(!Value());
}

void SoundButton::ShowValue(bool on) {
    eng::ui::Button* b = _button.Get();
    // Without a button on this object there is no picture to change.
    if (!b) return;
    if (auto* image = b->gameObject()->GetComponent<eng::ui::Image>())
        image->SetSprite(_soundEnableAndDisableSprites[on ? 0 : 1]);
}
