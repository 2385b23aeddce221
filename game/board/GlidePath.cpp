/*
 * Picks a glide route from a short list of candidate paths rather than searching freely. Path
 * builds the candidates, Crossings scores them through Clear, and Length settles equal scores. The
 * least bad candidate wins, so a route comes back even when none is clear.
 */
#include "game/board/GlidePath.h"

#include <algorithm>
#include <limits>

namespace glide {

bool Clear(eng::Vec2 a, eng::Vec2 b, const Box& box, float radius) {
    // The segment against the box grown by the radius (slab test); a touch is clear.
    const eng::Vec2 lo = box.min - eng::Vec2{radius, radius};
    const eng::Vec2 hi = box.max + eng::Vec2{radius, radius};
    const eng::Vec2 d = b - a;
    float t0 = 0, t1 = 1;
    const float start[2] = {a.x, a.y}, delta[2] = {d.x, d.y};
    const float low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement on this axis there is nothing to divide by, so the start alone decides.
        if (delta[axis] == 0) {
            if (start[axis] <= low[axis] || start[axis] >= high[axis]) return true;
            continue;
        }
        float near = (low[axis] - start[axis]) / delta[axis];
        float far = (high[axis] - start[axis]) / delta[axis];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 >= t1) return true;
    }
    return false;
}

namespace {

int Crossings(eng::Vec2 from, const std::vector<eng::Vec2>& path, const std::vector<Box>& glass,
              float radius) {
    int n = 0;
    eng::Vec2 a = from;
    for (eng::Vec2 b : path) {
        // Counted per leg: a box cut by two legs of one path adds two.
        for (const Box& box : glass) n += Clear(a, b, box, radius) ? 0 : 1;
        a = b;
    }
    return n;
}

float Length(eng::Vec2 from, const std::vector<eng::Vec2>& path) {
    float length = 0;
    for (eng::Vec2 p : path) {
        length += (p - from).Length();
        from = p;
    }
    return length;
}

}  // namespace

std::vector<eng::Vec2> Path(eng::Vec2 from, eng::Vec2 to, const std::vector<Box>& glass,
                            float radius) {
    std::vector<std::vector<eng::Vec2>> candidates;
    candidates.push_back({to});
    candidates.push_back({{to.x, from.y}, to});
    candidates.push_back({{from.x, to.y}, to});
    // Columns free of glass: between two boxes side by side, and beside the outermost ones.
    std::vector<float> lanes;
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const Box& a : glass) {
        left = std::min(left, a.min.x);
        right = std::max(right, a.max.x);
        // Pairs need not be neighbours; a lane running through a third box is scored down by its
        // crossings. A gap of exactly two radii still fits, since touching is clear.
        for (const Box& b : glass)
            if (a.max.x + 2 * radius <= b.min.x) lanes.push_back(0.5f * (a.max.x + b.min.x));
    }
    if (!glass.empty()) {
        lanes.push_back(left - 2 * radius);
        lanes.push_back(right + 2 * radius);
    }
    for (float x : lanes) candidates.push_back({{x, from.y}, {x, to.y}, to});

    const std::vector<eng::Vec2>* best = nullptr;
    int bestCrossings = std::numeric_limits<int>::max();
    float bestLength = std::numeric_limits<float>::max();
    for (const auto& path : candidates) {
        const int crossings = Crossings(from, path, glass, radius);
        const float length = Length(from, path);
        // On a full tie the earlier candidate stays, so the straight line beats an equally long
        // bend.
        if (crossings < bestCrossings || (crossings == bestCrossings && length < bestLength)) {
            best = &path;
            bestCrossings = crossings;
            bestLength = length;
        }
    }
    // Points the ball is already at add nothing to the glide.
    std::vector<eng::Vec2> result;
    eng::Vec2 at = from;
    for (eng::Vec2 p : *best) {
        if ((p - at).SqrLength() > 1e-10f) result.push_back(p);
        at = p;
    }
    // Ball::Move ignores an empty path, so the target is returned even when the ball is already
    // there.
    if (result.empty()) result.push_back(to);
    return result;
}

}  // namespace glide
