#pragma once
#include <stdexcept>
#include <string_view>

#include "game/shop/Item.h"

namespace Shop {

/// A shop catalogue that cannot be sold from as it stands. The message is one line naming
/// the file, the item (its position in "items" and, once known, its key) and the field, for
/// example `containers.json: items[3] "skin_neon": Value: 9 is not a holder skin (0..7)`.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a catalogue file is checked against.
struct CatalogueRules {
    /// The group every item of the file must belong to.
    GroupType group = GroupType::BG;
    /// Ids that exist for the group: background pictures or holder skins.
    int idCount = 0;
    /// The last level of the game: a level requirement beyond it could never be met.
    int lastLevel = 0;
};

/// Reads a catalogue: {"items": [{"key", "unlockedLevel", "unlockedValue", "unlcokedType",
/// "Value", "Group", "isDefault", "Title", "Description"}, ...]}. Price types are "Coins" or
/// "Video", groups "Container" or "BG"; `Icon` is not stored (the shop draws it from
/// `Value`). Other keys are ignored, so authoring notes may stay in the file. Throws
/// CatalogueError for text that is not JSON, a missing field or one of the wrong type, a
/// duplicate key, an id the group does not have, a price that cannot be paid (not above 0,
/// or not whole), and a catalogue without a default item for id 0, the look a new player
/// starts with.
ivData ParseCatalogue(std::string_view text, std::string_view fileName,
                      const CatalogueRules& rules);

/// The name used in files for a group or price type.
const char* GroupName(GroupType group);
const char* PriceName(PriceType type);

}  // namespace Shop
