#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/Item.h"

namespace Shop {

/// One card of the shop page: shows an item in its current state (in use, selectable,
/// claimable, waiting for a level, locked) and sells or applies it when tapped. The state
/// is worked out again on every refresh from the stored values and the player's progress.
class ivItem : public eng::Component {
public:
    // Set where the card is built.
    eng::Handle<eng::GameObject> coin, video, level, locked, selected, select, claim;
    eng::Handle<eng::ui::Text> coinValue, videoValue, levelValue, title, description;
    eng::Handle<eng::ui::Image> icon, bg;
    /// The frame behind a holder-skin picture.
    eng::SpritePtr bgIcon;

    /// The item shown; none until the shop hands one over.
    std::optional<Item> myItem;
    /// The id in use for the item's group, as of the last refresh.
    int selectedID = 0;

    /// Shows `item`.
    void Set(Item item);
    /// Brings the card up to date with the stored values; nothing without an item.
    void SetData();

    /// The card's button: selects an unlocked item, or offers the locked one.
    void OnButtonClick();
    /// Applies the item: the background or the holder skin, then refreshes the page.
    void OnSelect();
    /// The video offer: one watched video counts towards the item (or claims it).
    void OnVido();
    /// The coin offer, or free coins when the player cannot pay.
    void OnCoins();
    /// Refreshes the card of an item just unlocked and congratulates once the offer has closed.
    void OnUnlockSuccess();

    /// The videos the offer asks for (Shop::VideosLeft of the claim shown).
    float VideosLeft() const;

private:
    bool ClaimShown() const;
    /// The offer's completion may come after the card was given another item; the payment
    /// then still unlocks the item it was made for.
    static void Unlock(eng::Handle<ivItem> view, Item paidFor);
    /// The card of `key`, if `view` still shows it, shows the item as unlocked.
    static void Unlocked(eng::Handle<ivItem> view, const std::string& key);
    static void AfterVideo(eng::Handle<ivItem> view, Item paidFor);
    static eng::Routine Congratulate(eng::SpritePtr picture);
};

}  // namespace Shop
