#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "game/shop/Item.h"
#include "game/shop/ivItem.h"

namespace Shop {

/// The shop screen: a tab per group and a scrolling page of item cards in rows. It is
/// switched on and off from outside; while it is on, the top bar shows its back button. It
/// opens on the backgrounds the first time and keeps the group last chosen afterwards.
class ivShop : public eng::Component {
public:
    // Set where the screen is built.
    ivData backgrounds;
    ivData cointiners;
    /// The cards a page can use; a catalogue longer than this shows only its first items.
    std::vector<eng::Handle<ivItem>> uiItems;
    /// The group tabs by group id; the first child of each is its highlight.
    std::vector<eng::Handle<eng::GameObject>> groupButton;
    /// The rows of a page.
    std::vector<eng::Handle<eng::GameObject>> panelGroup;
    /// Cards a row at most: two in a tall window, more where a wide one has the room. The
    /// page's rows share its cards evenly (eight cards in rows of up to six: two rows of
    /// four), so that no row stands nearly empty under a full one.
    int perRow = 2;
    /// The cards a row for `count` cards in rows of at most `perRow`.
    static int CardsPerRow(int count, int perRow);
    /// The catalogue of the group on the page.
    std::vector<Item> items;
    eng::Handle<eng::ui::VerticalLayoutGroup> layoutGroup;

    /// The shop screen most recently started; none before.
    static ivShop* Instance();

    /// Opens group `id` (1 holder skins, 2 backgrounds) at the top of its page.
    void OnGroupClick(int id);
    /// Lays the cards of `items` out in rows and hides the cards left over.
    void Show();
    /// Brings every card on screen up to date.
    void RefreshData();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Escape (or the phone's back key) does what the top bar's back button does.
    void Update() override;

private:
    static eng::Handle<ivShop> instance_;
};

}  // namespace Shop
