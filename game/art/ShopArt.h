#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// Corner radius of the well, the veil and a background's picture, for a picture 300 wide.
inline constexpr float kShopWellRadius = 30;

/// The card of one shop item: a cream body with a dark border, rounded corners and a soft
/// shadow, drawn at its full size (cards do not stretch).
eng::Image ShopCard(int widthPx, int heightPx);

/// The rounded stage a holder skin stands on inside its card: a soft sky-blue well.
eng::Image ShopWell(int widthPx, int heightPx);

/// `image` with its corners rounded off to `radiusPx` (cut to transparent).
eng::Image RoundCorners(eng::Image image, float radiusPx);

/// The veil over a locked item's picture: the well's shape in a dark, see-through tint.
eng::Image ShopVeil(int widthPx, int heightPx);

}  // namespace art
