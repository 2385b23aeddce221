/*
 * Runs a panel through opening and closing: open_ changes at once, while the animation and the
 * deactivation follow. Setup must come before Show, and the panel needs an Animator that has both
 * states.
 */
#include "app/DemoPanel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CanvasGroup.h"
#include "engine/core/GameObject.h"

namespace demo {

// OutBack overshoots full size before settling, and InBack swells a little before shrinking. The
// 0.25 seconds of "Hide" must match the wait that DemoPanel::Hide passes on.
void AddShowHideStates(eng::Animator& a) {
    using P = eng::TweenTrack::Property;
    a.AddState({"Show",
                0.4f,
                false,
                {{P::Scale, 0.55f, 1.f, 0, 0.4f, eng::Ease::OutBack},
                 {P::Alpha, 0.f, 1.f, 0, 0.2f, eng::Ease::OutQuad}}});
    a.AddState({"Hide",
                0.25f,
                false,
                {{P::Scale, 1.f, 0.7f, 0, 0.25f, eng::Ease::InBack},
                 {P::Alpha, 1.f, 0.f, 0.05f, 0.2f, eng::Ease::InQuad}}});
}

void DemoPanel::Setup(eng::GameObject* panel, eng::GameObject* dimmer) {
    panel_ = panel;
    dimmer_ = dimmer;
    if (!dimmer->GetComponent<eng::CanvasGroup>()) dimmer->AddComponent<eng::CanvasGroup>();
    panel->SetActive(false);
    dimmer->SetActive(false);
}

void DemoPanel::Show() {
    if (open_) return;
    open_ = true;
    // Cancels the deactivation still pending from a Hide moments ago, which would switch the
    // reopened panel off.
    StopAllCoroutines();
    dimmer_->SetActive(true);
    panel_->SetActive(true);
    auto* anim = panel_->GetComponent<eng::Animator>();
    anim->Play("Show");
    anim->Advance(0);  // take the first pose now, so no frame shows the panel at rest
    if (onShown) onShown();
}

void DemoPanel::Hide() {
    if (!open_) return;
    open_ = false;
    panel_->GetComponent<eng::Animator>()->Play("Hide");
    StartCoroutine(HideThenDeactivate(this, 0.25f));
}

eng::Routine DemoPanel::HideThenDeactivate(eng::Handle<DemoPanel> self, float seconds) {
    co_await eng::WaitSeconds{seconds};
    // The handle is tested again because the component may have gone during the wait, and open_
    // because the panel may have been reopened.
    if (!self || self->open_) co_return;
    self->panel_->SetActive(false);
    self->dimmer_->SetActive(false);
}

void DemoPanel::LateUpdate() {
    eng::GameObject* panel = panel_.Get();
    eng::GameObject* dimmer = dimmer_.Get();
    if (!panel || !dimmer || !panel->ActiveSelf()) return;
    auto* group = panel->GetComponent<eng::CanvasGroup>();
    // Follows the panel's fade in both directions; a panel without a group counts as opaque.
    dimmer->GetComponent<eng::CanvasGroup>()->SetAlpha(group ? group->Alpha() : 1.f);
}

}  // namespace demo
