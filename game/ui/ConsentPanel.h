#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/ui/ShowHidable.h"

/// The data-use consent panel: yes, no and, when the game's settings enable it, a link to
/// the privacy policy. Its answers close it and record nothing.
class ConsentPanel : public ShowHidable {
public:
    /// Set where the panel is built.
    eng::Handle<eng::ui::Button> _privatePolicyBtn;

    /// Opens the privacy policy's address in the browser.
    void OnClickPrivacy();
    void OnClickYes();
    void OnClickNo();

protected:
    /// On the first activation: the privacy button is there only when the policy is enabled.
    void Awake() override;
};
