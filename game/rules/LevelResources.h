#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tubesort::embedded {
/// The built-in copy of a data file (data/levels/, data/shop/) by its file name ("easy.json",
/// "backgrounds.json"); empty when the build did not embed such a file. Generated at build
/// time (cmake/EmbedText.cmake).
std::string_view Text(std::string_view fileName);
}  // namespace tubesort::embedded

/// A level file's text together with the name that error messages use for it.
struct LevelText {
    std::string name;
    std::string text;
};

/// The four shipped level files, in mode order (position i holds the file of GameMode i).
std::vector<LevelText> ShippedLevelTexts();
