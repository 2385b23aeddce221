#include "game/art/Palette.h"

#include <array>

namespace art {
namespace {

struct Entry {
    std::uint32_t rgb;
    const char* name;
};

// Chosen for distance from each other in CIELAB (tests hold every pair apart), then nudged to
// stay saturated and friendly. Neighbours in hue differ in lightness too (blue/sky,
// violet/magenta, orange/brown), which also helps players with weaker colour vision.
constexpr std::array<Entry, 14> kBalls{{
    {0xE8303A, "red"},
    {0xFF8A1A, "orange"},
    {0xFFD426, "yellow"},
    {0x9AD531, "lime"},
    {0x1E9E55, "green"},
    {0x17C3B9, "teal"},
    {0x4DB8FF, "sky"},
    {0x2A52D8, "blue"},
    {0x7B47E6, "violet"},
    {0xC737B8, "magenta"},
    {0xFF86C0, "pink"},
    {0x985528, "brown"},
    {0x8F9AAD, "silver"},
    {0x343A4D, "charcoal"},
}};

std::size_t Index(int groupId) {
    const int n = int(kBalls.size());
    return std::size_t(((groupId % n) + n) % n);
}

}  // namespace

int BallColorCount() {
    return int(kBalls.size());
}

eng::Rgba8 BallColor(int groupId) {
    return BallShade(groupId).ToRgba8();
}

Color BallShade(int groupId) {
    return Color::Hex(kBalls[Index(groupId)].rgb);
}

const char* BallColorName(int groupId) {
    return kBalls[Index(groupId)].name;
}

}  // namespace art
