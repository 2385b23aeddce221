/*
 * Turns catalogue text into checked shop items, or throws a CatalogueError at the first fault, so
 * a caller gets a whole catalogue or none. ParseCatalogue parses the JSON, walks the items in
 * order and checks what spans them; ParseItem reads one item through the typed readers, then holds
 * it against the rules. A single Where travels along, updated as the walk moves on, and words each
 * fault.
 */
#include "game/shop/Catalogue.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace Shop {
namespace {

using nlohmann::json;

// Where in the file a fault sits: the item and, once read, its key.
struct Where {
    // A view of the caller's text, which must outlive this object; the thrown message holds its
    // own copy.
    std::string_view file;
    long item = -1;
    std::string key;

    // Being noreturn, this lets a reader end in a failed lookup without a return value.
    [[noreturn]] void Fail(std::string_view field, const std::string& what) const {
        std::string msg(file);
        msg += ": ";
        if (item >= 0) {
            msg += "items[" + std::to_string(item) + "]";
            if (!key.empty()) msg += " \"" + key + "\"";
            msg += ": ";
        }
        if (!field.empty()) {
            msg += field;
            msg += ": ";
        }
        msg += what;
        throw CatalogueError(msg);
    }
};

// The library's own name for any number is just "number", so a fraction is named apart; otherwise
// 2.5 would be refused as a whole number with "found number".
const char* TypeName(const json& j) {
    return j.is_number_float() ? "a fractional number" : j.type_name();
}

// The reference points into the parsed tree and lives only as long as it does. A field set to null
// counts as present and fails in the caller's type check.
const json& Field(const json& item, const char* name, const Where& where) {
    const auto it = item.find(name);
    if (it == item.end()) where.Fail(name, "missing");
    return *it;
}

std::string Text(const json& item, const char* name, const Where& where) {
    const json& j = Field(item, name, where);
    if (!j.is_string()) where.Fail(name, std::string("must be a text, found ") + TypeName(j));
    return j.get<std::string>();
}

int Whole(const json& item, const char* name, const Where& where) {
    const json& j = Field(item, name, where);
    // A value written 5.0 is stored as floating point and is refused too.
    if (!j.is_number_integer())
        where.Fail(name, std::string("must be a whole number, found ") + TypeName(j));
    const auto v = j.get<long long>();
    // Checked at 64 bits before narrowing, so 3000000000 is refused rather than cut down.
    if (v < INT32_MIN || v > INT32_MAX)
        where.Fail(name, std::to_string(v) + " does not fit a 32-bit integer");
    return int(v);
}

bool Flag(const json& item, const char* name, const Where& where) {
    const json& j = Field(item, name, where);
    if (!j.is_boolean())
        where.Fail(name, std::string("must be true or false, found ") + TypeName(j));
    return j.get<bool>();
}

PriceType ReadPrice(const json& item, const Where& where) {
    const std::string name = Text(item, "unlcokedType", where);
    // The match is exact, case included, and uses the same names that PriceName gives out.
    for (PriceType t : {PriceType::Coins, PriceType::Video})
        if (name == PriceName(t)) return t;
    where.Fail("unlcokedType", "\"" + name + "\" is neither \"Coins\" nor \"Video\"");
}

GroupType ReadGroup(const json& item, const Where& where) {
    const std::string name = Text(item, "Group", where);
    for (GroupType g : {GroupType::Container, GroupType::BG})
        if (name == GroupName(g)) return g;
    where.Fail("Group", "\"" + name + "\" is neither \"Container\" nor \"BG\"");
}

// Fractions pass here, since whether the price must be whole depends on isDefault, which is read
// later.
float ReadValue(const json& item, const Where& where) {
    const json& j = Field(item, "unlockedValue", where);
    if (!j.is_number())
        where.Fail("unlockedValue", std::string("must be a number, found ") + TypeName(j));
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > 1e9) where.Fail("unlockedValue", "is out of range");
    return float(v);
}

Item ParseItem(const json& j, Where& where, const CatalogueRules& rules) {
    if (!j.is_object()) where.Fail("", std::string("must be an object, found ") + TypeName(j));
    Item item;
    item.key = Text(j, "key", where);
    // The key joins the Where only after this check, so faults up to here name the position alone.
    if (item.key.empty()) where.Fail("key", "must not be empty");
    where.key = item.key;
    item.unlockedLevel = Whole(j, "unlockedLevel", where);
    item.unlockedValue = ReadValue(j, where);
    item.unlcokedType = ReadPrice(j, where);
    item.Value = Whole(j, "Value", where);
    item.Group = ReadGroup(j, where);
    item.isDefault = Flag(j, "isDefault", where);
    item.Title = Text(j, "Title", where);
    item.Description = Text(j, "Description", where);

    const char* what = rules.group == GroupType::BG ? "a background" : "a holder skin";
    if (item.Group != rules.group)
        where.Fail("Group", std::string("\"") + GroupName(item.Group) + "\" in a catalogue of \"" +
                                GroupName(rules.group) + "\" items");
    if (item.Value < 0 || item.Value >= rules.idCount)
        where.Fail("Value", std::to_string(item.Value) + " is not " + what + " (0.." +
                                std::to_string(rules.idCount - 1) + ")");
    if (item.unlockedLevel > rules.lastLevel)
        where.Fail("unlockedLevel", std::to_string(item.unlockedLevel) +
                                        " is beyond the last level " +
                                        std::to_string(rules.lastLevel));
    // A default item is never paid for; any other must have a price the offer can take.
    if (!item.isDefault) {
        // A price of 0.5 passes this test and fails the next, as its floor is 0.
        if (!(item.unlockedValue > 0))
            where.Fail("unlockedValue", "must be above 0 for an item that is not a default");
        if (item.unlockedValue != std::floor(item.unlockedValue))
            where.Fail("unlockedValue", item.unlcokedType == PriceType::Coins
                                            ? "a coin price must be whole"
                                            : "a number of videos must be whole");
    }
    return item;
}

}  // namespace

const char* GroupName(GroupType group) {
    return group == GroupType::Container ? "Container" : "BG";
}

const char* PriceName(PriceType type) {
    return type == PriceType::Coins ? "Coins" : "Video";
}

ivData ParseCatalogue(std::string_view text, std::string_view fileName,
                      const CatalogueRules& rules) {
    Where where{fileName, -1, {}};
    // Numbers too large for a double throw out_of_range rather than parse_error.
    json root;
    // parse_error derives from json::exception, so its handler must come first or the byte
    // position would be lost.
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        where.Fail("", "not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) {
        where.Fail("", "not valid JSON (a number out of range)");
    }
    if (!root.is_object())
        where.Fail("", std::string("must be an object, found ") + TypeName(root));
    const auto items = root.find("items");
    if (items == root.end()) where.Fail("items", "missing");
    if (!items->is_array())
        where.Fail("items", std::string("must be an array, found ") + TypeName(*items));

    ivData data;
    std::map<std::string, long> seen;
    for (const json& j : *items) {
        ++where.item;
        where.key.clear();
        Item item = ParseItem(j, where, rules);
        // emplace keeps the earlier entry when the key is taken: if items 2 and 5 share a key, the
        // fault is placed at items[5] and names items[2]. The key is copied here, before the item
        // is moved away.
        if (auto [it, fresh] = seen.emplace(item.key, where.item); !fresh)
            where.Fail("key", "also used by items[" + std::to_string(it->second) + "]");
        data.items.push_back(std::move(item));
    }
    bool startLook = false;
    // An empty items array fails here too, as nothing sets the flag. Resetting the position makes
    // this a fault of the file, not of the last item.
    for (const Item& item : data.items) startLook |= item.isDefault && item.Value == 0;
    if (!startLook) {
        where.item = -1;
        where.Fail("", "no default item with Value 0, the look a new player starts with");
    }
    return data;
}

}  // namespace Shop
