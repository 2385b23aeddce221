#pragma once
#include <vector>

#include "game/art/Sdf.h"

namespace art {

/// The marks printed on balls so that colours can be told apart without seeing colour.
enum class Symbol {
    Circle,
    Square,
    Triangle,
    Diamond,
    Star,
    Plus,
    Cross,
    Heart,
    Crescent,
    Hexagon,
    Drop,
    Bolt,
    Ring,
    Dots,
};
inline constexpr int kSymbolCount = 14;

/// The symbol printed on a ball group (one per colour, wrapping like BallColor).
Symbol BallSymbol(int groupId);

/// A symbol placed at `centre` and scaled so that it fits a circle of radius `r`, as a distance
/// field. Polygon corners are built once here rather than per pixel.
class SymbolShape {
public:
    SymbolShape(Symbol symbol, V2 centre, float r);
    float operator()(V2 p) const;
    Box Area() const { return Box::Around(c_, r_, r_); }

private:
    Symbol symbol_;
    V2 c_;
    float r_;
    float round_ = 0;  // corner rounding: the polygon is shrunk by this and the field grown back
    std::vector<V2> poly_;
};

}  // namespace art
