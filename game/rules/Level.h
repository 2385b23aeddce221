#pragma once
#include <vector>

/// Balls one holder takes before it is full (the holder template's `_maxBalls`).
inline constexpr int kHolderCapacity = 4;

/// Colours the ball look table can show; group ids run from 0 to this minus one.
inline constexpr int kBallLookCount = 14;

/// The balls of one holder as group ids, bottom ball first.
struct LevelColumn {
    std::vector<int> values;

    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }

    bool operator==(const LevelColumn&) const = default;
};

/// One level of a level file. `no` is the level's own number inside its file and is never
/// the global level number. A default Level (no 0, no map) is the empty level.
struct Level {
    int no = 0;
    std::vector<LevelColumn> map;

    bool operator==(const Level&) const = default;
};

/// The root record of a level file: one mode's levels, in file order.
struct LevelGroup {
    std::vector<Level> levels;

    auto begin() const { return levels.begin(); }
    auto end() const { return levels.end(); }
    auto begin() { return levels.begin(); }
    auto end() { return levels.end(); }

    bool operator==(const LevelGroup&) const = default;
};
