#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// The pictures of the shop's offers and of the boosters they sell.
enum class IconKind { Heart, Undo, ExtraTube, Reset, Coins, Video, Hint, Count };
inline constexpr int kIconKindCount = int(IconKind::Count);

/// A square icon `sizePx` wide on a transparent background, with a margin for its outline and
/// shadow so icons can be laid edge to edge.
eng::Image Icon(IconKind kind, int sizePx);

}  // namespace art
