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

/// What a holder takes up around its origin at scale 1, and the room the screen leaves the
/// board, for choosing how large the holders are drawn (`HolderScaleFor`).
struct HolderFit {
    float width = 1;           ///< the tube's width
    float below = 0;           ///< how far the tube reaches below its origin
    float above = 4;           ///< how far a lifted ball reaches above the origin (scales)
    float aboveFixed = 0;      ///< and the part of that which does not scale (the hover raise)
    float widthShare = 0.85f;  ///< the largest share of the distance between holders a tube takes
    /// Shares of the view's height kept free of holders at the top (top bar, level badge) and
    /// the bottom (boosters).
    float topShare = 0, bottomShare = 0;
    float gap = 0.15f;  ///< world units kept between rows, and to the top and the bottom
};

/// The scale for the holders of a board of `count` holders laid out as above: as large as the
/// room allows, the tubes no wider than `widthShare` of the distance between holders, the rows
/// apart, and the top row's lifted ball and the lowest tube clear of the screen's reserves.
float HolderScaleFor(int count, float distance, eng::Vec2 center, int screenWidth, int screenHeight,
                     const HolderFit& fit);

/// The screen width to lay a board out for in a room `roomWidth` wide: the width of the
/// narrower view under which the holders come out largest on the screen (the layout's camera
/// fits the board's width, so a wide room would otherwise squeeze the rows together). The
/// room's own width when nothing narrower does better.
int LayoutWidthFor(int count, float distance, eng::Vec2 center, int roomWidth, int screenHeight,
                   const HolderFit& fit);

/// The part of the screen the board's view takes (its whole height, and `width` pixels from
/// `x`; the boosters' column stands beside it in a wide window) and the shares of the screen's
/// height the panels keep at its top and bottom. A width of 0 is the whole screen.
struct Room {
    float x = 0, width = 0;
    float topShare = 0, bottomShare = 0;
};

/// The screen is wide (landscape) when it is wider than 4 : 3: the boosters then stand in a
/// column beside the board.
bool IsWide(int screenWidth, int screenHeight);

/// The entry of a background scale list of `listLength` entries to use for `positions`
/// holders: the last entry for larger boards, the first for an empty one.
int BackgroundEntryFor(int positions, int listLength);

}  // namespace HolderLayout
