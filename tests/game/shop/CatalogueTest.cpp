/*
 * Feeds small JSON catalogues to ParseCatalogue and checks either the items that come back or the
 * exact text of the error thrown. File and Second build the input: a valid default item followed
 * by one that differs from a valid item in chosen fields, so a case carries a single fault. The
 * last test leaves handmade text behind, loads the real catalogues through ShopContent and
 * compares them with the looks the art code can draw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/art/Background.h"
#include "game/art/Tube.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/ShopContent.h"
#include "game/shop/Catalogue.h"

namespace {

using Shop::CatalogueError;
using Shop::GroupType;
using Shop::ParseCatalogue;
using Shop::PriceType;

// The rules the handmade catalogues are read under: Container items, eight looks so that Value
// runs from 0 to 7, and 550 as the last level.
const Shop::CatalogueRules kSkins{GroupType::Container, 8, 550};

// A default skin 0, then `second` as the second item.
std::string File(const std::string& second) {
    // The first item satisfies the rule that a default with Value 0 exists, so an error comes from
    // `second`. That text is pasted in as it stands and may be a bare 7 or several items joined by
    // commas.
    return R"({"items": [{"key": "a", "unlockedLevel": 0, "unlockedValue": 0,
        "unlcokedType": "Coins", "Value": 0, "Group": "Container", "isDefault": true,
        "Title": "A", "Description": ""}, )" +
           second + "]}";
}

// The second item with some fields changed; an empty value leaves the field out.
std::string Second(std::initializer_list<std::pair<std::string, std::string>> changed) {
    // Values are raw JSON, so strings carry their own quotes. An empty JSON string is passed as
    // two quote characters, because an empty C++ string drops the field.
    std::string fields[][2] = {{"key", R"("b")"},
                               {"unlockedLevel", "20"},
                               {"unlockedValue", "500"},
                               {"unlcokedType", R"("Coins")"},
                               {"Value", "3"},
                               {"Group", R"("Container")"},
                               {"isDefault", "false"},
                               {"Title", R"("B")"},
                               {"Description", R"("b!")"}};
    std::string out = "{";
    for (auto& [name, v] : fields) {
        std::string value = v;
        // A name that matches no field changes nothing, which is why Second("", "") yields the
        // plain valid item.
        for (auto& [field, now] : changed)
            if (field == name) value = now;
        if (value.empty()) continue;
        // The comma depends on what has been written, not on the field's position, because the
        // first field may be the one left out, as in Second("key", "").
        if (out.size() > 1) out += ", ";
        out += "\"" + name + "\": " + value;
    }
    return out + "}";
}
std::string Second(const std::string& field, const std::string& value) {
    return Second({{field, value}});
}

// The second item uses values unlike the first one's, so a field read from the wrong place shows.
// The third has an extra "note", which must be ignored.
TEST(ShopCatalogue, ReadsEveryFieldInOrder) {
    const Shop::ivData data = ParseCatalogue(File(Second("", "") + R"(, {"key": "c",
        "unlockedLevel": -1, "unlockedValue": 3, "unlcokedType": "Video", "Value": 7,
        "Group": "Container", "isDefault": false, "Title": "C", "Description": "", "note": 1})"),
                                             "containers.json", kSkins);
    // Stops the test here if the count is wrong, since items 1 and 2 are indexed below.
    ASSERT_EQ(data.items.size(), 3u);
    const Shop::Item& b = data.items[1];
    EXPECT_EQ(b.key, "b");
    EXPECT_EQ(b.unlockedLevel, 20);
    EXPECT_EQ(b.unlockedValue, 500.f);
    EXPECT_EQ(b.unlcokedType, PriceType::Coins);
    EXPECT_EQ(b.Value, 3);
    EXPECT_EQ(b.Group, GroupType::Container);
    EXPECT_FALSE(b.isDefault);
    EXPECT_EQ(b.Title, "B");
    EXPECT_EQ(b.Description, "b!");
    // The JSON has no icon field; the parser leaves the picture unset.
    EXPECT_EQ(b.Icon, nullptr);
    EXPECT_EQ(data.items[2].unlcokedType, PriceType::Video);
    EXPECT_EQ(data.items[2].unlockedLevel, -1) << "no level requirement";
    EXPECT_TRUE(data.items[0].isDefault);
}

TEST(ShopCatalogue, BadFileNamesFileItemAndField) {
    // Each text is paired with its whole message. The cut-off text has 11 characters, so the error
    // is at byte 12, just past its end. 1e400 is too large for a double. 4294967296 is 2 to the
    // 32nd and would become a valid 0 if cut to 32 bits, so it must be refused before narrowing.
    // The item's key joins the message once it is known.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"items\": [", "containers.json: not valid JSON (byte 12)"},
        {"{\"items\": [1e400]}", "containers.json: not valid JSON (a number out of range)"},
        {"[]", "containers.json: must be an object, found array"},
        {"{}", "containers.json: items: missing"},
        {R"({"items": {}})", "containers.json: items: must be an array, found object"},
        {File("7"), "containers.json: items[1]: must be an object, found number"},
        {File(Second("key", "")), "containers.json: items[1]: key: missing"},
        {File(Second("key", R"("")")), "containers.json: items[1]: key: must not be empty"},
        {File(Second("key", R"("a")")),
         "containers.json: items[1] \"a\": key: also used by items[0]"},
        {File(Second("unlockedLevel", R"("20")")),
         "containers.json: items[1] \"b\": unlockedLevel: must be a whole number, found string"},
        {File(Second("unlockedLevel", "551")),
         "containers.json: items[1] \"b\": unlockedLevel: 551 is beyond the last level 550"},
        {File(Second("unlockedValue", "true")),
         "containers.json: items[1] \"b\": unlockedValue: must be a number, found boolean"},
        {File(Second("unlockedValue", "0")),
         "containers.json: items[1] \"b\": unlockedValue: must be above 0 for an item that is "
         "not a default"},
        {File(Second("unlockedValue", "2.5")),
         "containers.json: items[1] \"b\": unlockedValue: a coin price must be whole"},
        {File(Second("unlcokedType", R"("Gems")")),
         "containers.json: items[1] \"b\": unlcokedType: \"Gems\" is neither \"Coins\" nor "
         "\"Video\""},
        {File(Second("Value", "8")),
         "containers.json: items[1] \"b\": Value: 8 is not a holder skin (0..7)"},
        {File(Second("Value", "-1")),
         "containers.json: items[1] \"b\": Value: -1 is not a holder skin (0..7)"},
        {File(Second("Value", "4294967296")),
         "containers.json: items[1] \"b\": Value: 4294967296 does not fit a 32-bit integer"},
        {File(Second("Group", R"("BG")")),
         "containers.json: items[1] \"b\": Group: \"BG\" in a catalogue of \"Container\" items"},
        {File(Second("isDefault", "1")),
         "containers.json: items[1] \"b\": isDefault: must be true or false, found number"},
        {File(Second("Description", "")), "containers.json: items[1] \"b\": Description: missing"},
        {R"({"items": []})",
         "containers.json: no default item with Value 0, the look a new player starts with"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        try {
            ParseCatalogue(text, "containers.json", kSkins);
            // Reached only when nothing was thrown; a bad catalogue that parses is a failure too.
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(ShopCatalogue, VideoCountsMustBeWholeButDefaultsNeedNoPrice) {
    try {
        ParseCatalogue(File(Second({{"unlcokedType", R"("Video")"}, {"unlockedValue", "1.5"}})),
                       "containers.json", kSkins);
        ADD_FAILURE() << "accepted";
    } catch (const CatalogueError& e) {
        EXPECT_STREQ(e.what(),
                     "containers.json: items[1] \"b\": unlockedValue: a number of videos must "
                     "be whole");
    }
    // A price of 0 is refused for an ordinary item but accepted here, because a default is owned
    // from the start.
    EXPECT_NO_THROW(ParseCatalogue(File(Second({{"isDefault", "true"}, {"unlockedValue", "0"}})),
                                   "containers.json", kSkins));
}

// The catalogues the game ships: enough to unlock along the way, every look on sale once.
TEST(ShippedShop, EveryLookIsOnSaleOnceWithAMixOfWays) {
    ShopContent::LoadCatalogues();
    // Kept outside the loop so that keys are unique across both groups: saved unlocks and video
    // counts are named by key alone, without the group.
    std::set<std::string> keys;
    for (auto [group, looks] : {std::pair{GroupType::BG, art::BackgroundCount()},
                                std::pair{GroupType::Container, art::TubeLookCount()}}) {
        SCOPED_TRACE(Shop::GroupName(group));
        const auto& items = ShopContent::Catalogue(group).items;
        ASSERT_GE(items.size(), 8u);
        // Together with the count of distinct ids below, this gives one item per look: with 8
        // looks, 8 items where two share a Value would leave only 7 ids.
        EXPECT_EQ(int(items.size()), looks) << "one item per look";
        std::set<int> ids;
        int coins = 0, videos = 0, levels = 0;
        for (const Shop::Item& it : items) {
            EXPECT_TRUE(keys.insert(it.key).second) << it.key;
            ids.insert(it.Value);
            EXPECT_FALSE(it.Title.empty()) << it.key;
            // Defaults cost nothing, so they do not count towards the mix of ways to unlock.
            if (it.isDefault) continue;
            coins += it.unlcokedType == PriceType::Coins;
            videos += it.unlcokedType == PriceType::Video;
            // Counted on top of the price type: a coin item with a level requirement adds to both
            // `coins` and `levels`.
            levels += it.unlockedLevel > 0;
            EXPECT_LE(it.unlockedLevel, ResourceManager::kCatalogueSize) << it.key;
        }
        EXPECT_EQ(int(ids.size()), looks);
        EXPECT_GE(coins, 2);
        EXPECT_GE(videos, 2);
        EXPECT_GE(levels, 2);
    }
}

}  // namespace
