#pragma once
#include "engine/gfx/Image.h"

namespace art {

enum class ButtonColor { Green, Blue, Orange, Grey, Red, Purple, Count };

/// A rounded pill button with a bevel (lit face over a darker base) and a soft shadow. The face
/// is the upper 88% of the height; put labels at 44% of the height from the top.
eng::Image Button(ButtonColor color, int widthPx, int heightPx);

/// A round button of the same style, for the white glyphs (pause, settings, sound...).
eng::Image RoundButton(ButtonColor color, int sizePx);

/// An image meant to be stretched by nine slices: the insets are the untouched borders; the
/// middle row and column are uniform, so repeating them stretches without blur.
struct NineSlice {
    eng::Image image;
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// A panel: cream body, dark border, corners of `cornerPx` radius and a coloured header band
/// `headerPx` tall. Returned at its smallest size; the insets are cornerPx plus the shadow
/// margin on the left, right and bottom, and the header band plus the border on the top.
NineSlice PanelFrame(int cornerPx, int headerPx);
/// What PanelFrame returns without drawing it: the insets, and the picture's size as
/// `image.width` x `image.height` with no pixels.
NineSlice PanelFrameInsets(int cornerPx, int headerPx);

/// Stretches a nine-slice image to any size at least as big as its insets.
eng::Image StretchNineSlice(const NineSlice& slice, int widthPx, int heightPx);

enum class TileState { Open, Completed, Locked };

/// Background of a level button in the level grid; the number, lock, check and stars are drawn
/// over it by the grid.
eng::Image LevelTile(TileState state, int sizePx);

}  // namespace art
