#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"

namespace eng::sdl {

/// PNG files through libpng. Encoding a full phone screen takes a good part of a second's
/// frame budget: only for screenshots and icons that were asked for.
class PngFile {
public:
    enum class Write {
        Replace,      ///< a file of that name is replaced
        NewFileOnly,  ///< only a file this call makes: nothing under the name, no link followed
    };
    /// Writes the picture (straight RGBA); false (with a log line naming the file) when it
    /// could not.
    static bool Save(const Image& image, const std::filesystem::path& file,
                     Write how = Write::Replace);
    /// Reads a PNG file of any colour type as straight RGBA; nothing (with a log line) when it
    /// cannot.
    static std::optional<Image> Load(const std::filesystem::path& file);
    /// The same for a file already in memory; `name` only names it in the log line.
    static std::optional<Image> Decode(const std::vector<std::uint8_t>& bytes,
                                       const std::string& name);
};

}  // namespace eng::sdl
