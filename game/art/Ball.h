#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// A shaded ball of a group, with its symbol, in a square image `diameterPx` wide. The sphere
/// touches the image edges, so the corners are transparent and the ball can be placed by its
/// centre.
eng::Image Ball(int groupId, int diameterPx);

/// The symbol of a group alone, white on transparent, for legends and the colour-blind help.
eng::Image BallSymbolMark(int groupId, int sizePx);

}  // namespace art
