#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

/// Appends one line (a newline is added) to a text file, creating the file and its folder
/// when they are missing. Returns false when the line could not be written.
bool AppendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace eng
