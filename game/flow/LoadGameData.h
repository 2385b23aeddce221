#pragma once
#include <optional>
#include <string>
#include <utility>

#include "game/rules/GameMode.h"
#include "game/rules/Level.h"

/// The level a scene start hands to the board: mode, level and the global level number
/// being played. Copied on every hand-over. The default record (Easy, the empty level,
/// number 0) is what the slot holds before the first level start.
struct LoadGameData {
    LoadGameData() = default;
    LoadGameData(::GameMode mode, ::Level level, int no, std::optional<int> daily = {})
        : GameMode(mode), Level(std::move(level)), No(no), Daily(daily) {}

    ::GameMode GameMode = ::GameMode::Easy;
    ::Level Level;
    int No = 0;
    /// The day (`daily::DayNumber`) of a daily puzzle; empty for a level of the catalogue.
    /// A daily puzzle has level number 0 and never moves the level progress.
    std::optional<int> Daily;
    /// The code of a board a player brought (`boardcode`); empty for any other. Such a board
    /// has level number 0, costs no heart, never moves the level progress and pays nothing.
    std::string BoardCode;

    bool operator==(const LoadGameData&) const = default;
};
