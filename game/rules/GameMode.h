#pragma once
#include <cstdint>
#include <string_view>

/// Difficulty mode. The values are stored and compared as integers (catalogue entries keep
/// the mode as `ModeID`), so they are fixed.
enum class GameMode : std::int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    Expert = 3,
};

/// Number of modes; also the number of level files.
inline constexpr int kGameModeCount = 4;

/// The suffix of catalogue entry names. Normal is "_Medium" there: the catalogue names keep
/// the name the mode had when the catalogue was first authored.
constexpr std::string_view CatalogueSuffix(GameMode mode) {
    switch (mode) {
        case GameMode::Easy:
            return "_Easy";
        case GameMode::Normal:
            return "_Medium";
        case GameMode::Hard:
            return "_Hard";
        case GameMode::Expert:
            return "_Expert";
    }
    return "";
}

/// The file name of a mode's level file under data/levels/.
constexpr std::string_view LevelFileName(GameMode mode) {
    switch (mode) {
        case GameMode::Easy:
            return "easy.json";
        case GameMode::Normal:
            return "normal.json";
        case GameMode::Hard:
            return "hard.json";
        case GameMode::Expert:
            return "expert.json";
    }
    return "";
}
