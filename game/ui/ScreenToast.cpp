/*
 * Shows a text box and an optional full-strength-to-nothing flash, each on its own clock. Show
 * starts both together, and Update ends each separately.
 */
#include "game/ui/ScreenToast.h"

#include <algorithm>

#include "engine/core/Time.h"

void ScreenToast::Awake() {
    if (!instance_) instance_ = this;
}

void ScreenToast::OnDestroy() {
    // A second toast never became the instance, so its end must not clear the first.
    if (instance_.Get() == this) instance_ = nullptr;
}

void ScreenToast::Show(const std::string& text, bool withFlash) {
    if (label) label->SetText(text);
    if (box) box->SetActive(true);
    shownFor_ = 0;
    if (withFlash && flash) {
        flash->gameObject()->SetActive(true);
        flash->SetAlpha(0.8f);
        flashFor_ = 0;
    }
}

void ScreenToast::Update() {
    // Real time: a paused game still sees the word go.
    const double dt = eng::Time::UnscaledDeltaTime();
    if (flashFor_ >= 0) {
        flashFor_ += dt;
        // At 0.175 s left is 0.5 and the alpha 0.4; the floor of 0 stops a long frame from making
        // it negative.
        const double left = std::max(0.0, 1 - flashFor_ / kFlashSeconds);
        if (flash) flash->SetAlpha(float(0.8 * left));
        if (left <= 0) {
            flashFor_ = -1;
            if (flash) flash->gameObject()->SetActive(false);
        }
    }
    if (shownFor_ >= 0) {
        shownFor_ += dt;
        if (shownFor_ >= kShowSeconds) {
            shownFor_ = -1;
            if (box) box->SetActive(false);
        }
    }
}
