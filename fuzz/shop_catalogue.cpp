// A shop catalogue of any bytes: it reads as items the shop can sell or fails with the
// catalogue's own error, never another exception or a crash; what it accepts keeps the
// promises the shop relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/shop/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the catalogue: the backgrounds or the holder skins.
    const bool backgrounds = data[0] & 1;
    const Shop::CatalogueRules rules{backgrounds ? Shop::GroupType::BG : Shop::GroupType::Container,
                                     backgrounds ? 12 : 8, 550};
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const Shop::ivData catalogue = Shop::ParseCatalogue(text, "fuzz.json", rules);
        std::set<std::string> keys;
        bool startLook = false;
        for (const Shop::Item& item : catalogue.items) {
            if (!keys.insert(item.key).second) __builtin_trap();
            if (item.Group != rules.group) __builtin_trap();
            if (item.Value < 0 || item.Value >= rules.idCount) __builtin_trap();
            if (item.unlockedLevel > rules.lastLevel) __builtin_trap();
            if (!item.isDefault &&
                (!(item.unlockedValue > 0) || item.unlockedValue != std::floor(item.unlockedValue)))
                __builtin_trap();
            startLook = startLook || (item.isDefault && item.Value == 0);
        }
        if (!startLook) __builtin_trap();
    } catch (const Shop::CatalogueError& e) {
        // One line naming the file.
        const std::string_view message = e.what();
        if (message.substr(0, 9) != "fuzz.json") __builtin_trap();
    }
    return 0;
}
