#pragma once
#include "engine/gfx/Image.h"

namespace artpreview {

/// A mock game screen at 1080 x 1920: background, top bar, six holders with balls (one lifted)
/// and the booster row, to judge the art together rather than piece by piece.
eng::Image MockScreen(int backgroundId, int tubeLook);

}  // namespace artpreview
