#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/ui/IShowHideable.h"

class SimpleCoroutine;

/// Base of every panel that opens and closes with an animation, placed on the panel's root
/// object. The object is activated when opening starts and deactivated only once closing has
/// finished; `anim`, when set, plays the states "Show" and "Hide", and a SimpleCoroutine on
/// the panel's own object polls it once per frame until the state has played 99 %. Without
/// an animator, or with animate false, a transition completes inside the call.
///
/// Misuse (Show on a showing panel, Hide on a hidden one) throws
/// eng::InvalidOperationException and changes nothing.
class ShowHidable : public eng::Component, public IShowHideable {
public:
    /// The animator's identifiers of the state names "Show" and "Hide", computed once.
    static inline const int SHOW_HASH = eng::Animator::StringToHash("Show");
    static inline const int HIDE_HASH = eng::Animator::StringToHash("Hide");

    /// The panel's animator; empty means every transition is immediate.
    eng::Handle<eng::Animator> anim;
    /// Companion objects that are activated and deactivated with the panel.
    std::vector<eng::Handle<eng::GameObject>> dependObjects;

    bool Showing() const override;
    ShowState CurrentShowState() const override { return currentShowState; }
    /// On its way out, or gone: the closing animation leaves the buttons on screen for a
    /// moment, and a tap that lands there must not answer a second time.
    bool Closing() const {
        return currentShowState == ShowState::HideAnimation || currentShowState == ShowState::Hide;
    }

    void Show(bool animate = true, Callback onFinished = {}) override;
    void Hide(bool animate = true, Callback onFinished = {}) override;
    /// Hide with animation and no callback, for buttons wired in a scene.
    void Exit();

protected:
    /// Sets the object's own active flag and raises ShowStateChanged when it changed.
    void SetShowing(bool value);
    /// Activates or deactivates the object as the state needs, then stores the state last,
    /// so activation handlers and ShowStateChanged handlers still read the previous one.
    void SetCurrentShowState(ShowState value);

    /// Runs once the panel is fully open, before the caller's callback.
    virtual void OnShowCompleted() {}
    /// Runs once an animated close has finished, before the caller's callback.
    virtual void OnHideCompleted() {}

    /// Activation handler: brings the companions along.
    void OnEnable() override;
    /// Deactivation handler: companions that still exist go inactive too.
    void OnDisable() override;

private:
    /// Polls the animator: `stateHash` is current and has played at least 99 %.
    static bool AnimationDone(const eng::Handle<eng::Animator>& animator, int stateHash);
    /// Starts the runner that waits for `stateHash` and then runs `completion`.
    void AwaitAnimation(int stateHash, Callback completion);
    /// Drops a transition still waiting for its animation, without its completion.
    void CancelPendingTransition();

    ShowState currentShowState = ShowState::Hide;
    eng::Handle<SimpleCoroutine> pending_;
};
