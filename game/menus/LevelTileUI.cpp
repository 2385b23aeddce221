/*
 * Paints a level tile from its view model and answers taps on it. SetMViewModel sets both the on
 * and the off case of each widget present, so a reused tile can take another level. A tap leaves
 * through Clicked; a subscriber may answer with Refuse, whose shake ends in StopShake whether it
 * finishes, restarts or is cut off by hiding.
 */
#include "game/menus/LevelTileUI.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SharedUIManager.h"

void LevelTileUI::SetMViewModel(ViewModel value) {
    if (eng::ui::Text* txt = _txt.Get()) {
        txt->SetText(std::to_string(value.ModeNo > 0 ? value.ModeNo : value.No));
        // Raised over the global number when there is one.
        if (auto* rect = txt->gameObject()->GetComponent<eng::ui::RectTransform>())
            rect->Stretch(0, 0, 0, value.ModeNo > 0 ? kRaisedBottom : kNumberBottom);
    }
    if (eng::ui::Text* global = _globalTxt.Get()) {
        global->gameObject()->SetActive(value.ModeNo > 0);
        global->SetText("LEVEL " + std::to_string(value.No));
    }
    if (eng::ui::Image* face = _fillImg.Get()) {
        eng::Color c = face->GetColor();
        c.a = value.Locked ? 0.f : 1.f;
        face->SetColor(c);
    }
    if (eng::GameObject* mark = _completeMark.Get()) mark->SetActive(value.Completed);
    const bool skipped = value.Completed && value.Stars == kStarsSkipped;
    const int stars = value.Completed ? value.Stars : 0;
    if (eng::GameObject* mark = _checkMark.Get()) mark->SetActive(!skipped);
    if (eng::GameObject* mark = _skippedMark.Get()) mark->SetActive(skipped);
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        eng::ui::Image* star = _stars[i].Get();
        if (!star) continue;
        // The star places show or hide together: a grade of 2 lights indexes 0 and 1 and leaves
        // index 2 in the unlit tint.
        star->gameObject()->SetActive(stars >= 1);
        star->SetColor(int(i) < stars ? eng::Color::White() : kUnlitStar);
    }
    if (eng::GameObject* mark = _lockMark.Get()) mark->SetActive(value.Locked);
    _mViewModel = std::move(value);
}

void LevelTileUI::OnPointerClick() {
    SharedUIManager::OnClickSound();
    Clicked.Raise(this);
}

void LevelTileUI::Refuse() {
    if (_lockedClip && AudioManager::IsSoundEnable())
        eng::Audio::PlayClipAtPoint(_lockedClip, {}, kLockedVolume);
    // Ends a running shake first, or two coroutines would both write the position; it also clears
    // shaking_, so the flag is set after it.
    StopShake();
    shaking_ = true;
    StartCoroutine(Shake());
}

eng::Routine LevelTileUI::Shake() {
    // The transform's offset rides on top of the grid's placement, so the grid never sees it.
    constexpr float kTwoPi = 6.2831853f;
    for (float t = 0; t < kShakeSeconds; t += eng::Time::UnscaledDeltaTime()) {
        const float fade = 1 - t / kShakeSeconds;
        // Halfway, at t = 0.16, fade is 0.5 and the sine is at -1, so x is about -8.
        const float x = kShakeReach * fade * std::sin(kTwoPi * kShakeSwings * t / kShakeSeconds);
        transform().SetLocalPosition({x, 0, 0});
        co_await eng::NextFrame{};
    }
    StopShake();
}

void LevelTileUI::StopShake() {
    StopAllCoroutines();
    transform().SetLocalPosition({0, 0, 0});
    shaking_ = false;
}

void LevelTileUI::OnDisable() {
    if (shaking_) StopShake();
}
