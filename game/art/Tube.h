#pragma once
#include "engine/gfx/Image.h"

namespace art {

/// Where balls sit in a holder image. Every tube look shares it, so skins can be swapped
/// without moving the board.
struct TubeLayout {
    float ballDiameter = 0;
    float centerX = 0;
    float bottomSlotY = 0;  ///< centre of the lowest ball
    float slotPitch = 0;    ///< centre-to-centre distance going up
    float mouthY = 0;       ///< top edge of the rim; a lifted ball hovers above it
    float openingY = 0;     ///< just under the rim, where the inside of the holder begins
};

/// Size of a holder image that holds four balls of `ballDiameterPx`.
struct TubeSize {
    int width = 0, height = 0;
};
TubeSize TubeSizeForBall(int ballDiameterPx);

/// Layout of a holder image of the given size (any size; balls are scaled to its width).
TubeLayout TubeLayoutFor(int widthPx, int heightPx);

/// Centre of ball `slot` (0 = bottom) in a holder image.
inline float TubeSlotY(const TubeLayout& l, int slot) {
    return l.bottomSlotY - slot * l.slotPitch;
}

enum class TubeLook {
    ClearGlass,
    FrostedGlass,
    WoodenRack,
    Neon,
    Golden,
    RoseGlass,
    IceCrystal,
    Midnight,
    Count
};
int TubeLookCount();
const char* TubeLookName(int look);

/// The holder drawn behind its balls: glass, rim and stand. Looks wrap like ball groups.
eng::Image Tube(int look, int widthPx, int heightPx);

/// The front reflections of the glass, drawn over the balls so they look inside the tube.
eng::Image TubeGloss(int look, int widthPx, int heightPx);

/// The finish of a tube sorted to one colour, in the frame of a holder image of the given
/// size: a golden cap over the mouth, drawn over the balls and the glass.
eng::Image TubeCap(int widthPx, int heightPx);
/// Its warm halo around the glass, drawn behind the tube. `marginPx` more on every side than
/// the holder image, so the light can spread past the glass; centred on the same point.
eng::Image TubeGlow(int widthPx, int heightPx, int marginPx);

}  // namespace art
