/*
 * Builds gradient paints: each factory stores an origin and a scaled axis, then bakes the stops
 * into the table that Paint::At reads.
 */
#include "game/art/Paint.h"

namespace art {

Paint Paint::Linear(V2 from, V2 to, std::initializer_list<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    V2 d = to - from;
    float l2 = std::max(Dot(d, d), 1e-6f);
    // From y = 20 to 90 the axis is 70 / 4900 = 1/70, so y = 55 gives t = 0.5.
    p.axis_ = d * (1.f / l2);
    p.Bake(stops);
    return p;
}

Paint Paint::Radial(V2 centre, float rx, float ry, std::initializer_list<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.from_ = centre;
    p.axis_ = {1.f / std::max(rx, 1e-3f), 1.f / std::max(ry, 1e-3f)};
    p.Bake(stops);
    return p;
}

void Paint::Bake(std::initializer_list<Stop> stops) {
    table_.resize(kTableSize);
    const Stop* s = stops.begin();
    const std::size_t n = stops.size();
    if (n == 0) return;
    // `k` only moves forward, so stops must come in ascending order of t.
    std::size_t k = 0;
    for (int i = 0; i < kTableSize; ++i) {
        float t = float(i) / (kTableSize - 1);
        while (k + 1 < n && s[k + 1].t < t) ++k;
        if (t <= s[0].t) {
            table_[std::size_t(i)] = s[0].color;
        } else if (k + 1 >= n) {
            table_[std::size_t(i)] = s[n - 1].color;
        } else {
            float span = std::max(s[k + 1].t - s[k].t, 1e-6f);
            table_[std::size_t(i)] = Mix(s[k].color, s[k + 1].color, (t - s[k].t) / span);
        }
    }
}

}  // namespace art
