#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Where a desktop window stood and how large it was (screen points), and whether it was full
/// screen; in full screen the place is the one it goes back to. Kept between runs in a small
/// file of the data folder: a value that cannot be read is no place at all, and a window is
/// always fitted to the displays there are now before it is used.
struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlace&) const = default;

    /// A display's usable area (screen points, without task bars).
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// The one line the file holds: "x y width height fullscreen(0/1)".
    std::string Format() const;
    /// That line read back; nothing for anything else (other fields, sizes of 0 or past
    /// kMaxSide, places past kMaxOffset).
    static std::optional<WindowPlace> Parse(std::string_view text);

    /// The place on the displays `areas` (the first is the main one): on the display its
    /// middle stands on (else the main one), no larger than that display and no smaller than
    /// `minWidth` x `minHeight` where the display allows, and wholly on it. Unchanged when
    /// there is no display.
    WindowPlace FittedTo(const std::vector<Area>& areas, int minWidth, int minHeight) const;

    /// The place stored in `file`, or nothing when there is none or it cannot be read (a
    /// file that is not a plain file, or larger than a line, is not read). Never throws.
    static std::optional<WindowPlace> Load(const std::filesystem::path& file);
    /// Stores the place in `file` through a new file renamed over it, so a run killed half
    /// way never leaves half a line. False when it could not be written.
    bool Save(const std::filesystem::path& file) const;

    static constexpr int kMaxSide = 32768;
    static constexpr int kMaxOffset = 1'000'000;
};

}  // namespace eng
