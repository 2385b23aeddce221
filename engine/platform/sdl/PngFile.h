#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace eng::sdl {

/// PNG files through SDL_image. Encoding is slow (about 150 ms at 1080 x 1920): only for
/// screenshots and icons that were asked for.
class PngFile {
public:
    /// Writes the picture; false (with a log line naming the file) when it could not.
    static bool Save(const Image& image, const std::filesystem::path& file);
    /// Reads any picture SDL_image knows; nothing (with a log line) when it cannot.
    static std::optional<Image> Load(const std::filesystem::path& file);
    /// The same for a file already in memory; `name` only names it in the log line.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes,
                                       const std::string& name);
};

}  // namespace eng::sdl
