#pragma once
#include <vector>

#include "engine/core/Math.h"

/// The way a moved ball glides from above its tube to above another one: straight where
/// nothing is in between, otherwise round the glass through the gaps between tubes, so that
/// it never passes through a tube or over its balls.
namespace glide {

/// The glass of one tube in world units, upright.
struct Box {
    eng::Vec2 min, max;
};

/// Whether a ball of `radius` moving straight from `a` to `b` stays at least `radius` clear
/// of `box` (it may touch the margin, never cross into the glass).
bool Clear(eng::Vec2 a, eng::Vec2 b, const Box& box, float radius);

/// The points after `from` that the ball passes through, ending with `to`: the shortest of a
/// straight line, one bend or two bends through a gap between (or beside) the boxes that
/// keeps clear of every box. Where none does, the one that crosses the fewest boxes.
std::vector<eng::Vec2> Path(eng::Vec2 from, eng::Vec2 to, const std::vector<Box>& glass,
                            float radius);

}  // namespace glide
