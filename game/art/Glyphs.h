#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// Small pictures of the interface. The white ones (pause to play) are meant to sit on a
/// RoundButton; sparkle and confetti are white so particles can tint them.
enum class GlyphKind {
    Coin,
    Heart,
    Lock,
    Check,
    Star,
    StarEmpty,  ///< the unearned slot of a level's star rating
    Close,      ///< complete: a red round button with a white cross
    Pause,
    Settings,
    SoundOn,
    SoundOff,
    Vibration,
    Play,
    Sparkle,
    Confetti,
    Bag,    ///< white: the shop
    Music,  ///< white: two joined notes
    Count
};
inline constexpr int kGlyphKindCount = int(GlyphKind::Count);

/// A square glyph `sizePx` wide on transparent background.
eng::Image Glyph(GlyphKind kind, int sizePx);

}  // namespace art
