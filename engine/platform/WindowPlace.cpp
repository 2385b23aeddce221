/*
 * Turns a window's place into one line of text and back, stores that line in a file, and fits a
 * place to the displays present. Load passes a bounded read to Parse, which refuses the whole line
 * if one field is off; Save writes Format's line to a neighbouring file and renames it. Load does
 * not look at displays, so FittedTo has to follow it.
 */
#include "engine/platform/WindowPlace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

/// The whole numbers of `text`, separated by single spaces, or nothing.
std::optional<std::vector<long long>> Numbers(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::vector<long long> out;
    std::size_t at = 0;
    // The loop also runs when `at` equals the size, so empty text or a trailing space gives an
    // empty field and is refused. For "10 20", `at` goes 0, 3, 6 and the loop ends.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        long long n = 0;
        const char* first = text.data() + at;
        const char* last = text.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, n);
        if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
        out.push_back(n);
        at = end + 1;
    }
    return out;
}

// The right and bottom edges are outside, so a point on the border of two adjoining displays
// belongs to one only.
bool Inside(const WindowPlace::Area& a, int x, int y) {
    return x >= a.x && y >= a.y && x < a.x + a.width && y < a.y + a.height;
}

}  // namespace

std::string WindowPlace::Format() const {
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
           std::to_string(height) + " " + (fullscreen ? "1" : "0");
}

std::optional<WindowPlace> WindowPlace::Parse(std::string_view text) {
    const auto n = Numbers(text);
    if (!n || n->size() != 5) return std::nullopt;
    const auto& v = *n;
    auto offset = [](long long o) { return o >= -kMaxOffset && o <= kMaxOffset; };
    auto side = [](long long s) { return s >= 1 && s <= kMaxSide; };
    // Checked while still long long, so the casts to int below lose nothing.
    if (!offset(v[0]) || !offset(v[1]) || !side(v[2]) || !side(v[3]) || (v[4] != 0 && v[4] != 1))
        return std::nullopt;
    return WindowPlace{int(v[0]), int(v[1]), int(v[2]), int(v[3]), v[4] == 1};
}

WindowPlace WindowPlace::FittedTo(const std::vector<Area>& areas, int minWidth,
                                  int minHeight) const {
    if (areas.empty()) return *this;
    const Area* on = &areas.front();
    for (const Area& a : areas)
        if (a.width > 0 && a.height > 0 && Inside(a, x + width / 2, y + height / 2)) {
            on = &a;
            break;
        }
    WindowPlace out = *this;
    const int roomW = std::max(1, on->width), roomH = std::max(1, on->height);
    // The smaller of minimum and room keeps clamp's lower bound from passing its upper one. Size
    // comes before position, which depends on it: on a display 1920 wide at 0, x 1500 with width
    // 800 becomes 1120.
    out.width = std::clamp(width, std::min(minWidth, roomW), roomW);
    out.height = std::clamp(height, std::min(minHeight, roomH), roomH);
    out.x = std::clamp(x, on->x, on->x + roomW - out.width);
    out.y = std::clamp(y, on->y, on->y + roomH - out.height);
    return out;
}

std::optional<WindowPlace> WindowPlace::Load(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || !std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) {
        Log::Warning("The window's place is not read from ", file.string(),
                     ": it is not a plain file");
        return std::nullopt;
    }
    // A line is a few dozen bytes; a file that says more is not the game's.
    char buffer[128];
    // The flags cover a file swapped after the check above: a link is refused and a pipe does not
    // block.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    std::optional<WindowPlace> place;
    // A full buffer may be a cut-off file, so it is refused.
    if (got > 0 && std::size_t(got) < sizeof buffer)
        place = Parse(std::string_view(buffer, std::size_t(got)));
    if (!place)
        Log::Warning("The window's place in ", file.string(),
                     " cannot be read; the window opens at its first size");
    return place;
}

bool WindowPlace::Save(const std::filesystem::path& file) const {
    std::filesystem::path temp = file;
    temp += ".new";
    std::error_code ec;
    // A leftover from a killed run would make O_EXCL fail.
    std::filesystem::remove(temp, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string line = Format() + "\n";
    bool ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    // close stands first so that it runs even after a short write.
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
