#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/ShowHidable.h"

class PrivacyPanel;

/// The data-use consent panel: yes, no and, when the game's settings enable it, a button to
/// the privacy page inside the game. Its answers are stored and close it: a no keeps every
/// analytics and attribution report from being written or sent.
class ConsentPanel : public ShowHidable {
public:
    /// Set where the panel is built.
    eng::Handle<eng::ui::Button> _privatePolicyBtn;
    eng::Handle<::PrivacyPanel> _privacyPanel;

    /// Opens the privacy page over the question.
    void OnClickPrivacy();
    void OnClickYes();
    void OnClickNo();

protected:
    /// On the first activation: the privacy button is there only when the policy is enabled.
    void Awake() override;
};
