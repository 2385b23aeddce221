#pragma once
#include "game/rules/GameMode.h"
#include "game/rules/Level.h"

/// The level a scene start hands to the board: mode, level and the global level number
/// being played. Copied on every hand-over. The default record (Easy, the empty level,
/// number 0) is what the slot holds before the first level start.
struct LoadGameData {
    ::GameMode GameMode = ::GameMode::Easy;
    ::Level Level;
    int No = 0;

    bool operator==(const LoadGameData&) const = default;
};
