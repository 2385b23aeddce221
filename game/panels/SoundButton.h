#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

/// An on/off control for the sound, music, vibration or help switch, usable on any panel. It shows
/// the switch through its own button's picture, reads it again whenever it is enabled and
/// follows every change of the switch while it is enabled, so all such controls agree.
class SoundButton : public eng::Component {
public:
    /// Entry 0 is shown while the switch is on, entry 1 while it is off.
    std::array<eng::SpritePtr, 2> _soundEnableAndDisableSprites;
    eng::Handle<eng::ui::Button> _button;
    /// The switch it drives.
    enum class Kind { Sound, Vibration, Help, Music };
    Kind kind = Kind::Sound;

    /// Tap: the click sound, then the opposite value written to the switch.
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The switch's stored value.
    bool Value() const;
    void ShowValue(bool on);
    eng::Event<bool>& Changed() const;

    eng::Event<bool>::Token token_ = 0;
    bool subscribed_ = false;
};
