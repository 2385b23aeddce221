#pragma once
#include <vector>

#include "engine/gfx/Image.h"
#include "game/art/Widgets.h"

namespace art {

/// Pixel sizes of every piece of art, for the 1080 x 1920 reference screen. A device of another
/// size scales these and draws again: the art is never scaled as a bitmap.
struct ArtSizes {
    int screenWidth = 1080, screenHeight = 1920;
    int ball = 112;
    int icon = 160;
    int glyph = 96;
    int buttonWidth = 420, buttonHeight = 140;
    int roundButton = 132;
    int tile = 170;
    int panelCorner = 48, panelHeader = 130;
    int thumbWidth = 216, thumbHeight = 384;  ///< backgrounds as shown in the shop
};

/// Everything drawn at start-up. Vectors are indexed by the enum or id of what they hold.
struct ArtSet {
    std::vector<eng::Image> balls;      ///< by group id
    std::vector<eng::Image> tubes;      ///< by tube look
    std::vector<eng::Image> tubeGloss;  ///< by tube look
    eng::Image background;              ///< the chosen one, full screen
    std::vector<eng::Image> backgroundThumbs;
    std::vector<eng::Image> icons;    ///< by IconKind
    std::vector<eng::Image> glyphs;   ///< by GlyphKind
    std::vector<eng::Image> buttons;  ///< by ButtonColor
    std::vector<eng::Image> roundButtons;
    std::vector<eng::Image> tiles;  ///< by TileState
    NineSlice panel;
};

/// Draws the whole set, with `backgroundId` at full screen size and every background as a
/// thumbnail.
ArtSet DrawArtSet(const ArtSizes& sizes, int backgroundId);

}  // namespace art
