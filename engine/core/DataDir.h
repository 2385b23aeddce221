#pragma once
#include <filesystem>
#include <string>

namespace eng {

/// Where the player's data lives: the `--data-dir` option, else $TUBESORT_DATA_DIR, else
/// $XDG_DATA_HOME/tubesort, else ~/.local/share/tubesort.
std::filesystem::path ResolveDataDir(const std::string& commandLineOverride = "");

}  // namespace eng
