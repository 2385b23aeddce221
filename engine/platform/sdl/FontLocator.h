#pragma once
#include <string>

namespace eng::sdl {

/// Finds the system's DejaVu Sans files through fontconfig.
class FontLocator {
public:
    /// The font file for the regular or bold face; throws EngineError naming the font when
    /// neither fontconfig nor the usual install folder has it.
    static std::string Find(bool bold);
};

}  // namespace eng::sdl
