#pragma once
#include "engine/core/Component.h"

/// The settings of the menu screens (sound, vibration, how to play). A plain panel: shown
/// and hidden at once, without animation.
class SettingPanel : public eng::Component {
public:
    /// Activates the panel, or deactivates it with the click sound.
    void Show(bool show);
};
