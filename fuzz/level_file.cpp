// A level file of any bytes: it reads as levels or fails with the reader's own error, never
// with another exception, a crash or undefined behaviour; and the quick read agrees with the
// full one wherever it reads at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/rules/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        LevelGroup group = ParseLevelGroup(text, "fuzz.json");
        for (const Level& level : group.levels)
            for (const LevelColumn& column : level.map)
                if (column.values.size() > std::size_t(kHolderCapacity)) __builtin_trap();
    } catch (const LevelFileError&) {
    }
    // The quick read takes only what the full reader reads, and reads it the same.
    if (std::optional<LevelGroup> quick = QuickReadLevelGroup(text)) {
        try {
            if (ParseLevelGroupChecked(text, "fuzz.json") != *quick) __builtin_trap();
        } catch (const LevelFileError&) {
            __builtin_trap();
        }
    }
    return 0;
}
