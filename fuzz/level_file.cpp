// A level file of any bytes: it reads as levels or fails with the reader's own error, never
// with another exception, a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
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
    return 0;
}
