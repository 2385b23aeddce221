/*
 * Plays the object's particle burst, if it has one, then hands its clip to Holder to play.
 */
#include "game/scenes/BurstOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleBurst.h"
#include "game/board/Holder.h"

void BurstOnEnable::OnEnable() {
    if (auto* burst = gameObject()->GetComponent<eng::ParticleBurst>()) burst->Play();
    Holder::PlayClipIfCan(clip, volume);
}
