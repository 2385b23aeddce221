#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace eng {
namespace {
/// The file opened for appending, or -1 when it is not a regular file of its own.
int OpenForAppend(const std::filesystem::path& file, struct stat& st) {
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

bool AppendLine(const std::filesystem::path& file, std::string_view line, std::uint64_t maxBytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    struct stat st {};
    int fd = OpenForAppend(file, st);
    if (fd < 0) return false;
    std::string text(line);
    text += '\n';
    if (st.st_size > 0 && std::uint64_t(st.st_size) + text.size() > maxBytes) {
        ::close(fd);
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
        fd = OpenForAppend(file, st);
        if (fd < 0) return false;
    }
    // One write per line: two instances appending at once never interleave inside a line.
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t put = ::write(fd, p, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        p += put;
        left -= std::size_t(put);
    }
    return ::close(fd) == 0 && left == 0;
}

}  // namespace eng
