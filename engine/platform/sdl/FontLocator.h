#pragma once
#include <string>

namespace eng::sdl {

struct FontLibrary;

/// Finds the system's DejaVu Sans files through fontconfig.
class FontLocator {
public:
    struct Files {
        std::string regular, bold;
    };
    /// The font files of the regular and the bold face, asked of one fontconfig set-up (it
    /// reads the whole configuration, which is most of the cost); throws EngineError naming
    /// the font when neither fontconfig nor the usual install folder has a face.
    static Files Find(const FontLibrary& fc);
};

}  // namespace eng::sdl
