#pragma once
#include <string_view>
#include <utility>

/// Authoring settings of the level generator for one mode. The game never reads them; the
/// generator tool (tools/levelgen) does. Ranges are (minimum, maximum), both included.
struct LevelGenerator {
    /// Accepted length, in moves, of a level's shortest solution.
    std::pair<int, int> _targetSwapRange{0, 0};
    /// Colours (ball groups) a level uses; at most the ball look table's 14.
    std::pair<int, int> _targetGroupRange{0, 0};
    /// Empty holders a level starts with, beyond the holders the balls fill.
    std::pair<int, int> _extraHolderRange{0, 0};
    /// Levels the mode's file holds.
    int _targetLevelCount = 0;

    // The settings' names, as authoring files and messages refer to them.
    static constexpr std::string_view TARGET_SWAP_RANGE = "_targetSwapRange";
    static constexpr std::string_view TARGET_GROUP_RANGE = "_targetGroupRange";
    static constexpr std::string_view EXTRA_HOLDER_RANGE = "_extraHolderRange";
    static constexpr std::string_view TARGET_LEVEL_COUNT = "_targetLevelCount";
};
