#pragma once
#include "engine/core/Event.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"

/// Owner of the player's two switches, sound and vibration. Their state lives in the stored
/// settings only, so the switches can be read before (and without) the manager's instance.
class AudioManager {
public:
    static bool IsSoundEnable() { return PrefManager::Get(keys::IsSoundEnable); }
    static bool IsVibrationEnable() { return PrefManager::Get(keys::IsVibrationEnable); }

    /// Raised with the new value after a real change of the switch.
    static eng::Event<bool>& SoundStateChanged() {
        static eng::Event<bool> e;
        return e;
    }
    static eng::Event<bool>& VibrationStateChanged() {
        static eng::Event<bool> e;
        return e;
    }
};
