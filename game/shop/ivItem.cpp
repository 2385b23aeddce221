/*
 * Shows one catalogue item as a card and carries its purchase through. Set stores the item and
 * SetData redraws the card from the stored values; a tap is turned into a selection, a video offer
 * or a coin offer. Offers end in callbacks that hold a handle to the card and a copy of the item
 * or its key, because by then the card may be gone or show another item.
 */
#include "game/shop/ivItem.h"

#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/Economy.h"
#include "game/progress/ResourceManager.h"
#include "game/shop/CardRules.h"
#include "game/shop/ivShop.h"
#include "game/ui/SharedUIManager.h"

namespace Shop {
namespace {

// A handle that yields no object is skipped, so a card may lack some of these parts.
void Show(const eng::Handle<eng::GameObject>& h, bool on) {
    if (eng::GameObject* go = h.Get()) go->SetActive(on);
}

void Write(const eng::Handle<eng::ui::Text>& h, std::string text) {
    if (eng::ui::Text* t = h.Get()) t->SetText(std::move(text));
}

}  // namespace

void ivItem::Set(Item item) {
    myItem = std::move(item);
    SetData();
}

// Has to run after each change of the item, its unlock or the selection: it also refreshes
// `selectedID` and the claim's visibility, which the next tap relies on.
void ivItem::SetData() {
    if (!myItem) return;
    const Item& it = *myItem;
    gameObject()->SetName(it.key);
    selectedID = it.Group == GroupType::BG ? ResourceManager::BG() : ResourceManager::Container();
    const CardView v = ShowCard(
        it, {it.Unlocked(), it.UnlockedCount(), ResourceManager::GetCompletedLevel(), selectedID});
    Show(coin, v.coin);
    Show(video, v.video);
    // Only the text of the item's own price is written; the other one is not shown.
    if (!v.videoValue.empty()) Write(videoValue, v.videoValue);
    if (!v.coinValue.empty()) Write(coinValue, v.coinValue);
    Write(title, it.Title);
    Write(description, it.Description);
    Show(locked, v.locked);
    Show(level, v.level);
    Write(levelValue, v.levelValue);
    if (eng::ui::Text* d = description.Get()) d->gameObject()->SetActive(v.description);
    Show(claim, v.claim);
    Show(selected, v.selected);
    Show(select, v.select);

    // A background fills the `bg` image itself and hides `icon`; a holder skin goes into `icon`,
    // with `bgIcon` behind it. Both branches set both images, so a card can change from one group
    // to the other.
    if (it.Group == GroupType::BG) {
        if (eng::ui::Image* b = bg.Get()) {
            b->SetSprite(it.Icon);
            if (it.Icon) b->SetNativeSize();
        }
        if (eng::ui::Image* i = icon.Get()) i->gameObject()->SetActive(false);
    } else {
        if (eng::ui::Image* i = icon.Get()) {
            i->SetSprite(it.Icon);
            if (it.Icon) i->SetNativeSize();
            i->gameObject()->SetActive(true);
        }
        if (eng::ui::Image* b = bg.Get()) {
            b->SetSprite(bgIcon);
            if (bgIcon) b->SetNativeSize();
        }
    }
}

// Reads the claim back from the marker's active flag, so it reflects the last SetData rather than
// the current level count.
bool ivItem::ClaimShown() const {
    return claim && claim->ActiveSelf();
}

void ivItem::OnButtonClick() {
    SharedUIManager::OnClickSound();
    if (!myItem) return;
    // The unlock is read from the store at the tap, while the selected id and the claim date from
    // the last SetData.
    switch (ButtonAction(*myItem, myItem->Unlocked(), selectedID, ClaimShown())) {
        case CardAction::None:
            break;
        case CardAction::Select:
            OnSelect();
            break;
        case CardAction::Video:
            OnVido();
            break;
        case CardAction::Coins:
            OnCoins();
            break;
    }
}

void ivItem::OnSelect() {
    if (!myItem) return;
    if (myItem->Group == GroupType::BG)
        ResourceManager::SetBG(myItem->Value);
    else
        ResourceManager::SetContainer(myItem->Value);
    // A selection also takes the mark from the card that had it, so the whole shop is refreshed;
    // without a shop only this card is redrawn.
    if (ivShop* shop = ivShop::Instance())
        shop->RefreshData();
    else
        SetData();
}

float ivItem::VideosLeft() const {
    // Shop:: is needed here, since the plain name would find this member function instead of the
    // free one.
    return myItem ? Shop::VideosLeft(*myItem, myItem->UnlockedCount(), ClaimShown()) : 0;
}

void ivItem::OnVido() {
    OutOfHeartPanel* panel = SharedPanels::outOfHeartPanel();
    if (!myItem || !panel) return;
    // With a price of 3 and 1 video watched the text asks for "2 videos"; with the claim shown it
    // asks for "1 video".
    auto offer = OutOfHeartPanel::Data::Make("BUY",
                                             "Watch " + Number(VideosLeft()) +
                                                 (VideosLeft() == 1 ? " video" : " videos") +
                                                 " to unlock this item",
                                             OutOfHeartPanel::kIconVideo);
    panel->SHOW(std::move(offer),
                [view = eng::Handle<ivItem>(this), item = *myItem] { AfterVideo(view, item); });
}

void ivItem::AfterVideo(eng::Handle<ivItem> view, Item paidFor) {
    // The count is stored before the test, which then reads it back: at a price of 3, the third
    // video makes it 3 and unlocks the item.
    paidFor.SetUnlockedCount(paidFor.UnlockedCount() + 1);
    ivItem* v = view.Get();
    const bool same = v && v->myItem && v->myItem->key == paidFor.key;
    // The claim counts only while the card still shows the item paid for, and is read before any
    // redraw can change the marker.
    const bool claimed = same && v->ClaimShown();
    if (VideoUnlocks(paidFor, paidFor.UnlockedCount(), claimed))
        Unlock(view, std::move(paidFor));
    else if (same)
        v->SetData();
}

void ivItem::OnCoins() {
    OutOfHeartPanel* panel = SharedPanels::outOfHeartPanel();
    if (!myItem || !panel) return;
    const float price = myItem->unlockedValue;
    // Having exactly the price is enough to buy.
    if (price <= float(ResourceManager::Coins())) {
        auto offer = OutOfHeartPanel::Data::Make(
            "BUY", "Unlock this item for " + Number(price) + (price == 1 ? " coin" : " coins"),
            OutOfHeartPanel::kIconCoins, int(price));
        offer.videoButton = true;
        // The coins and the unlock go into the store together; the card only shows it.
        offer.delivery = Economy::Delivery::Unlock(myItem->key);
        // The callback goes to Unlocked, not Unlock, because the delivery already carries the
        // unlock and Unlock would deliver it again.
        panel->SHOW(std::move(offer),
                    [view = eng::Handle<ivItem>(this), key = myItem->key] { Unlocked(view, key); });
    } else {
        // The amount in this text is written out apart from kShortfallCoins, so the two have to be
        // changed together.
        auto offer = OutOfHeartPanel::Data::Make(
            "FREE COINS", "Not enough coins: watch a video to get 50 free coins",
            OutOfHeartPanel::kIconCoins);
        offer.delivery = Economy::Delivery::Coins(Economy::kShortfallCoins);
        panel->SHOW(std::move(offer), nullptr);
    }
}

void ivItem::Unlock(eng::Handle<ivItem> view, Item paidFor) {
    // Stored first: the card may be gone or show something else, and the unlock still counts.
    Economy::Deliver(Economy::Delivery::Unlock(paidFor.key));
    Unlocked(view, paidFor.key);
}

void ivItem::Unlocked(eng::Handle<ivItem> view, const std::string& key) {
    ivItem* v = view.Get();
    // Compares keys, so a card that has since been given another item does not celebrate this one.
    if (v && v->myItem && v->myItem->key == key) v->OnUnlockSuccess();
}

void ivItem::OnUnlockSuccess() {
    if (!myItem) return;
    SetData();
    StartCoroutine(Congratulate(myItem->Icon));
}

// The picture is taken by value: the coroutine keeps its own copy across the wait, even if the
// card's item changes.
eng::Routine ivItem::Congratulate(eng::SpritePtr picture) {
    // The offer closes before it pays, so this normally shows at once.
    co_await eng::WaitUntil{[] {
        OutOfHeartPanel* p = SharedPanels::outOfHeartPanel();
        return !p || !p->gameObject()->ActiveSelf();
    }};
    // The panel is fetched again, as the wait also ends when there is none.
    if (OutOfHeartPanel* p = SharedPanels::outOfHeartPanel())
        p->SHOW("CONGRATULATIONS!", "It's yours!", std::move(picture));
}

}  // namespace Shop
