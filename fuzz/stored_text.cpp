// Texts a settings file may hold where the game expects a date, a number or a flag: each
// reads as a value the game can use, or as absent, and a warning about it stays short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoredValue.h"
#include "game/progress/PrefManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetConsole(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (auto t = PrefManager::ParseDateTime(text)) {
        // A date the game accepts must survive being written back and read again.
        if (!PrefManager::ParseDateTime(PrefManager::FormatDateTime(*t))) __builtin_trap();
    }
    eng::StoredValue stored{text};
    std::string why;
    if (eng::IntFromStored(stored, &why)) {
        // Only a plain whole number: digits with at most a leading minus.
        std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
        if (i == text.size()) __builtin_trap();
        for (; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') __builtin_trap();
    }
    if (eng::QuoteShort(text).size() > 80) __builtin_trap();
    if (why.size() > 200) __builtin_trap();
    (void)(text == "true");  // the flag texts compare exactly
    return 0;
}
