#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace eng {

/// Appends one line (a newline is added) to a text file, creating the file and its folder
/// when they are missing. The file must be a regular file of its own: a link, a FIFO or a
/// device under its name is refused (and never waited on). Once the file would pass
/// `maxBytes` it is renamed to "<name>.1" (replacing the older copy) and a new one begun, so
/// the two never hold much more than twice the limit. Returns false when the line could not
/// be written.
bool AppendLine(const std::filesystem::path& file, std::string_view line,
                std::uint64_t maxBytes = 2ull << 20);

}  // namespace eng
