#pragma once
#include "engine/gfx/Image.h"

namespace art {

enum class BackgroundKind {
    MorningSky,
    MintMeadow,
    Sunset,
    Starlight,
    CandyStripes,
    OceanDeep,
    Aurora,
    LemonSorbet,
    Count
};
int BackgroundCount();
const char* BackgroundName(int id);

/// A calm full-screen backdrop: soft gradients with a light pattern that stays out of the way of
/// the balls. Opaque everywhere. Drawn from a fixed seed, so the same id always looks the same.
eng::Image Background(int id, int widthPx, int heightPx);

}  // namespace art
