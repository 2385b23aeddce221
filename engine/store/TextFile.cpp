/*
 * A folder that cannot be made shows up as a failed open, and the flush brings write errors out
 * before the stream's state is returned.
 */
#include "engine/store/TextFile.h"

#include <fstream>
#include <system_error>

namespace eng {

bool AppendLine(const std::filesystem::path& file, std::string_view line) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    return bool(out);
}

}  // namespace eng
