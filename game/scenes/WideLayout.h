#pragma once
#include "engine/core/Math.h"

/// How the menu's screens use a window wider than 4 : 3. Every canvas of the game fits the
/// 1080 x 1920 reference into the game area, so a wide window gives a canvas of the
/// reference's height and more width; these rules say what goes into that width. In a tall
/// window each gives today's portrait answer.
namespace WideLayout {

/// The size in canvas units of a fitting canvas on a game area of `width` x `height` pixels.
eng::Vec2 CanvasUnits(int width, int height);

/// The menu in two columns: the title and its tubes on the left, the buttons on the right.
struct MenuColumns {
    float leftX = 0, rightX = 0;  ///< the columns' middles, from the canvas' middle
    float leftLift = 0;           ///< how far the title rises (below 0: sinks)
    float rightLift = 0;          ///< how far the buttons rise to stand in the column's middle
    float heroY = 0;              ///< the middle of the title's tubes, from the canvas' middle
    float heroScale = 1;          ///< the tubes grow into the room of the left column
    bool wide = false;            ///< false: the portrait column, nothing moves
};
MenuColumns MenuColumnsFor(int width, int height);

/// The level grid's columns and its frame's width: four in a tall window (the frame as
/// built), as many as 90 % of the canvas' width holds in a wide one.
struct Grid {
    int columns = 4;
    float frameWidth = 0;
};
Grid GridFor(int width, int height, float cell, float gap, float frameMargin, float portraitFrame);

/// The shop's cards a row: two in a tall window, as many as 92 % of the width holds in a wide
/// one.
int CardsPerRow(int width, int height, float card, float gap);

}  // namespace WideLayout
