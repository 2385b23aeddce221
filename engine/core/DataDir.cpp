/*
 * Returns the first non-empty choice as it stands, without creating or checking the directory;
 * when no variable helps, it falls back to a folder under the current working directory.
 */
#include "engine/core/DataDir.h"

#include <cstdlib>

namespace eng {

std::filesystem::path ResolveDataDir(const std::string& commandLineOverride) {
    if (!commandLineOverride.empty()) return commandLineOverride;
    if (const char* d = std::getenv("TUBESORT_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "tubesort";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "tubesort";
    return std::filesystem::current_path() / "tubesort-data";
}

}  // namespace eng
