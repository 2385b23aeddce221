/*
 * Fills the shop page: choosing a tab copies that group's catalogue into `items`, and Show deals
 * it out to a fixed pool of cards parented into rows. The cards are reused between groups, so each
 * one gets its item through Set before it is switched on. RefreshData changes no layout; it only
 * asks the cards on screen to bring themselves up to date.
 */
#include "game/shop/ivShop.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"

namespace Shop {

eng::Handle<ivShop> ivShop::instance_;

ivShop* ivShop::Instance() {
    return instance_.Get();
}

void ivShop::Start() {
    instance_ = this;
    OnGroupClick(int(GroupType::BG));
}

void ivShop::OnEnable() {
    if (TopbarPanel* bar = SharedPanels::topBar()) bar->Back(true);
}

void ivShop::OnDisable() {
    if (TopbarPanel* bar = SharedPanels::topBar()) bar->Back(false);
}

void ivShop::Update() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape) &&
        !eng::Input::GetKeyDown(eng::KeyCode::Back))
        return;
    // An offer over the shop is closed by its own controls first.
    if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
        offer && offer->gameObject()->ActiveSelf())
        return;
    if (TopbarPanel* bar = SharedPanels::topBar()) bar->OnBackButton();
}

void ivShop::OnGroupClick(int id) {
    for (std::size_t i = 0; i < groupButton.size(); ++i) {
        eng::GameObject* tab = groupButton[i].Get();
        if (tab && !tab->Children().empty()) tab->Children().front()->SetActive(int(i) == id);
    }
    items = id == int(GroupType::Container) ? cointiners.items : backgrounds.items;
    // Show only switches on the rows it fills, so a row left over from a longer catalogue would
    // stay on if it were not hidden here.
    for (auto& row : panelGroup)
        if (row) row->SetActive(false);
    if (auto* page = layoutGroup.Get())
        if (auto* rect = page->gameObject()->GetComponent<eng::ui::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
    Show();
}

// Both divisions round up. Seven cards in rows of up to five need (7 + 4) / 5 = 2 rows, which then
// hold (7 + 1) / 2 = 4 cards at most, so four and three. The result is at least 1, which Show
// relies on when it divides by it.
int ivShop::CardsPerRow(int count, int perRow) {
    perRow = std::max(1, perRow);
    if (count <= 0) return perRow;
    const int rows = (count + perRow - 1) / perRow;
    return (count + rows - 1) / rows;
}

void ivShop::Show() {
    std::size_t row = 0;
    std::size_t placed = 0;
    const auto inRow =
        std::size_t(CardsPerRow(int(std::min(items.size(), uiItems.size())), perRow));
    for (std::size_t i = 0; i < uiItems.size(); ++i) {
        ivItem* view = uiItems[i].Get();
        if (!view) continue;
        if (i < items.size() && !panelGroup.empty()) {
            // The row number wraps round: with two rows of four, a ninth card has row 2 and lands
            // in row 2 % 2 = 0 again.
            eng::GameObject* container = panelGroup[row % panelGroup.size()].Get();
            if (container) {
                container->SetActive(true);
                view->gameObject()->SetParent(container, false);
            }
            view->Set(items[i]);
            view->gameObject()->SetActive(true);
            if (++placed % inRow == 0) ++row;
        } else {
            view->gameObject()->SetActive(false);
        }
    }
}

void ivShop::RefreshData() {
    for (auto& view : uiItems)
        if (ivItem* v = view.Get(); v && v->gameObject()->ActiveInHierarchy()) v->SetData();
}

}  // namespace Shop
