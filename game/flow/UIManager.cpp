/*
 * Turns board events into effects while the component is enabled. An added holder sparkles at once
 * at the position the event carries, a completed one after a short delay and higher up, and a win
 * goes on to the level-complete sequence.
 */
#include "game/flow/UIManager.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/board/Holder.h"
#include "game/board/LevelManager.h"

namespace Game {

void UIManager::Awake() {
    instance_ = this;
}

void UIManager::OnEnable() {
    levelCompletedToken_ =
        LevelManager::LevelCompleted().Subscribe([this] { LevelManagerOnLevelCompleted(); });
    // The events are reached through static calls and the callbacks capture `this`, so OnDisable
    // has to take them off again before the component goes away.
    holderCompletedToken_ =
        Holder::Completed().Subscribe([this](Holder* h) { OnHolderCompleted(h); });
    holderAddedToken_ =
        LevelManager::HolderAdded().Subscribe([this](eng::Vec3 p) { HolderParticle(p); });
}

void UIManager::OnDisable() {
    LevelManager::LevelCompleted().Unsubscribe(levelCompletedToken_);
    Holder::Completed().Unsubscribe(holderCompletedToken_);
    LevelManager::HolderAdded().Unsubscribe(holderAddedToken_);
    levelCompletedToken_ = holderCompletedToken_ = holderAddedToken_ = 0;
}

void UIManager::OnHolderCompleted(Holder* holder) {
    // The position is read now and passed by value, so the routine does not need the holder after
    // its wait.
    StartCoroutine(HolderCompletedEnumerator(holder->transform().Position()));
}

eng::Routine UIManager::HolderCompletedEnumerator(eng::Vec3 position) {
    // Waits for the ball to land before the holder sparkles.
    co_await eng::WaitSeconds{kHolderEffectDelay};
    HolderParticle(position + eng::Vec3{0, kHolderEffectHeight, 0});
}

void UIManager::HolderParticle(eng::Vec3 pos) {
    if (!holderEffect) return;
    eng::GameObject* effect = eng::Instantiate(holderEffect);
    effect->transform().SetPosition(pos);
    effect->transform().SetRotation(eng::Quaternion::Identity());
    effect->SetActive(true);
    eng::Destroy(effect, kHolderEffectLife);
}

}  // namespace Game
