#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PrivacyPanel;

/// The settings of the menu screens (sound, vibration, how to play, privacy). A plain panel:
/// shown and hidden at once, without animation.
class SettingPanel : public eng::Component {
public:
    /// The privacy page its PRIVACY button opens; set where the shared UI is built.
    eng::Handle<::PrivacyPanel> _privacyPanel;

    /// Activates the panel, or deactivates it with the click sound.
    void Show(bool show);
    /// Opens the privacy page (the answer to the data question and the policy text).
    void OnClickPrivacy();
};
