#include "game/ui/ShowHidable.h"

#include <utility>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ui/SimpleCoroutine.h"

bool ShowHidable::Showing() const {
    return gameObject()->ActiveSelf();
}

void ShowHidable::SetShowing(bool value) {
    if (value == gameObject()->ActiveSelf()) return;
    gameObject()->SetActive(value);  // runs OnEnable / OnDisable before it returns
    ShowStateChanged.Raise(this, value);
}

void ShowHidable::SetCurrentShowState(ShowState value) {
    // The object is brought in line even when the state is unchanged: a panel deactivated
    // from outside while opening still reads ShowAnimation, and opening it again must
    // activate it.
    if (!Showing() && (value == ShowState::ShowAnimation || value == ShowState::Show))
        SetShowing(true);
    else if (value == ShowState::Hide && Showing())
        SetShowing(false);
    currentShowState = value;
}

void ShowHidable::Show(bool animate, Callback onFinished) {
    if (Showing()) throw eng::InvalidOperationException();
    // A transition cut off by an outside deactivation left its stopped runner behind.
    CancelPendingTransition();
    SetCurrentShowState(ShowState::ShowAnimation);
    auto finish = [this, onFinished = std::move(onFinished)] {
        SetCurrentShowState(ShowState::Show);
        OnShowCompleted();
        if (onFinished) onFinished();
    };
    if (animate && anim) {
        anim->Play(SHOW_HASH);
        AwaitAnimation(SHOW_HASH, std::move(finish));
    } else {
        finish();
    }
}

void ShowHidable::Hide(bool animate, Callback onFinished) {
    if (!Showing()) throw eng::InvalidOperationException();
    // A show still waiting for its animation is overtaken: its completion must never run.
    CancelPendingTransition();
    SetCurrentShowState(ShowState::HideAnimation);
    if (animate && anim) {
        anim->Play(HIDE_HASH);
        AwaitAnimation(HIDE_HASH, [this, onFinished = std::move(onFinished)] {
            SetCurrentShowState(ShowState::Hide);
            OnHideCompleted();
            if (onFinished) onFinished();
        });
    } else {
        // The immediate close skips OnHideCompleted, as the panel contract has it: only the
        // animated close runs that hook.
        SetCurrentShowState(ShowState::Hide);
        if (onFinished) onFinished();
    }
}

void ShowHidable::Exit() {
    Hide(true, {});
}

void ShowHidable::OnEnable() {
    for (auto& companion : dependObjects) {
        if (eng::GameObject* o = companion.Get())
            o->SetActive(true);
        else
            eng::Log::Warning("panel '", gameObject()->Name(), "': a companion object is gone");
    }
}

void ShowHidable::OnDisable() {
    for (auto& companion : dependObjects)
        if (eng::GameObject* o = companion.Get()) o->SetActive(false);
}

bool ShowHidable::AnimationDone(const eng::Handle<eng::Animator>& animator, int stateHash) {
    const eng::Animator* a = animator.Get();
    if (!a) return false;
    const eng::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == stateHash && info.normalizedTime >= 0.99f;
}

void ShowHidable::AwaitAnimation(int stateHash, Callback completion) {
    SimpleCoroutine* runner = SimpleCoroutine::Create(gameObject(), true);
    pending_ = runner;
    // The runner shares the panel's object, but the panel component may still be removed on
    // its own; the handle keeps the completion from reaching a destroyed panel.
    eng::Handle<ShowHidable> self(this);
    // The animator switches on its next update, so in the frame of the request it can only
    // report the state it played before; after an immediate transition that may be this very
    // state at its end, which must not count.
    const long long requested = eng::Time::FrameCount();
    runner->WaitUntil(
        [animator = anim, stateHash, requested] {
            return eng::Time::FrameCount() > requested && AnimationDone(animator, stateHash);
        },
        [self, completion = std::move(completion)] {
            if (!self) return;
            self->pending_ = {};
            completion();
        });
}

void ShowHidable::CancelPendingTransition() {
    if (SimpleCoroutine* runner = pending_.Get()) runner->StopCoroutineManually();
    pending_ = {};
}
