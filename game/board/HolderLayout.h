#pragma once
#include <vector>

#include "engine/core/Math.h"

/// Where the holders of a board stand and how far the board camera zooms out to show them.
/// Pure arithmetic, so the board controller and its tests share one copy of the rule.
namespace HolderLayout {

/// Up to this many holders stand in one row; more are split into two rows.
inline constexpr int kMaxSingleRow = 4;

/// The holder origins (bottom of each tube) for `count` holders spaced `distance` apart,
/// centred on `center`, on a screen of `screenWidth` x `screenHeight` pixels. Upper row left
/// to right, then the lower row; `expectWidth` receives the board width in world units.
std::vector<eng::Vec2> PositionsForHolders(int count, float distance, eng::Vec2 center,
                                           int screenWidth, int screenHeight, float& expectWidth);

/// Orthographic size (half the visible height) that shows `expectWidth` across the screen,
/// with two units of margin above and below.
float CameraSizeFor(float expectWidth, int screenWidth, int screenHeight);

/// The entry of a background scale list of `listLength` entries to use for `positions`
/// holders: the last entry for larger boards, the first for an empty one.
int BackgroundEntryFor(int positions, int listLength);

}  // namespace HolderLayout
