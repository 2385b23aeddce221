#pragma once
#include "engine/gfx/Image.h"
#include "game/art/Color.h"

namespace art {

/// Number of ball colours; a level uses at most this many groups.
int BallColorCount();

/// The body colour of a ball group. Group ids run 0..BallColorCount()-1; other ids wrap round so
/// that a bad id still draws a ball instead of failing at start-up.
eng::Rgba8 BallColor(int groupId);

/// The same colour as the art mixes it.
Color BallShade(int groupId);

/// Short English name of a group's colour, for logs and the preview tool.
const char* BallColorName(int groupId);

/// Colours of the interface, shared by buttons, panels and icons so the screens read as one set.
namespace ui {
inline constexpr Color kInk = Color::Hex(0x2B2350);   // outlines and dark text
inline constexpr Color kGold = Color::Hex(0xFFC83D);  // coins, stars
inline constexpr Color kGoldDark = Color::Hex(0xD9861C);
inline constexpr Color kHeart = Color::Hex(0xFF4D6A);
inline constexpr Color kHeartDark = Color::Hex(0xC81E47);
inline constexpr Color kGreen = Color::Hex(0x4CD05A);
inline constexpr Color kGreenDark = Color::Hex(0x23994A);
inline constexpr Color kBlue = Color::Hex(0x41A7FF);
inline constexpr Color kBlueDark = Color::Hex(0x2364D6);
inline constexpr Color kOrange = Color::Hex(0xFFA53A);
inline constexpr Color kOrangeDark = Color::Hex(0xE0611C);
inline constexpr Color kGrey = Color::Hex(0xB9BFCC);
inline constexpr Color kGreyDark = Color::Hex(0x7C8496);
inline constexpr Color kPurple = Color::Hex(0x8A5CF6);
inline constexpr Color kPurpleDark = Color::Hex(0x5B34C4);
inline constexpr Color kCream = Color::Hex(0xFFF8EC);
inline constexpr Color kRed = Color::Hex(0xFF5A4F);
inline constexpr Color kRedDark = Color::Hex(0xCC2E3A);
}  // namespace ui

}  // namespace art
