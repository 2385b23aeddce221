#pragma once
#include <string>

/// The SHARE of the win panels: the share line of the board just won (what was played, the
/// moves, the shortest way, the stars and the board's code), handed to the device.
namespace WinShare {

/// The line for the current board's win; `what` names what was played ("level 57").
std::string Line(const std::string& what);
/// Hands the line on; true when it went.
bool Share(const std::string& what);

}  // namespace WinShare
