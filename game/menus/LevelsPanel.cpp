#include "game/menus/LevelsPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameManager.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/ResourceManager.h"

void LevelsPanel::SetGameMode(::GameMode value, bool onlyThisMode) {
    _gameMode = value;
    onlyThisMode_ = onlyThisMode;
    ResourceManager* store = ResourceManager::Instance();
    eng::ui::GridLayoutGroup* content = _content.Get();
    if (!store || !content) {
        eng::Log::Warning("level grid: no ", store ? "tile container" : "resource store");
        return;
    }
    const int completed = ResourceManager::GetCompletedLevel();
    std::vector<int> numbers;
    if (onlyThisMode) {
        numbers = store->NumbersOf(value);
    } else {
        for (const auto& entry : store->LevelList()) numbers.push_back(entry.No);
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i >= _tiles.size()) {
            eng::GameObject* go = eng::Instantiate(_levelTileUIPrefab, content->gameObject());
            auto* tile = go->GetComponent<LevelTileUI>();
            tile->Clicked.Subscribe([this](LevelTileUI* t) { LevelTileUIOnClicked(t); });
            _tiles.emplace_back(tile);
        }
        const int no = numbers[i];
        const bool done = completed >= no;
        _tiles[i]->gameObject()->SetActive(true);
        _tiles[i]->SetMViewModel(
            {&store->GetLevel(no), completed + 1 < no, done, int(store->GetLevelMode(no)), no,
             done ? ResourceManager::LevelStars(no) : kStarsNone, onlyThisMode ? int(i) + 1 : 0});
    }
    // Tiles of a longer list stay for the next fill, out of the grid.
    for (std::size_t i = numbers.size(); i < _tiles.size(); ++i)
        _tiles[i]->gameObject()->SetActive(false);
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI* tile) {
    const LevelTileUI::ViewModel& view = tile->MViewModel();
    if (view.Locked) {
        tile->Refuse();
        return;
    }
    if (!view.Level) return;
    if (ResourceManager::Heart() <= 0) {
        if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->BuyHeart();
        return;
    }
    _gameMode = ::GameMode(view.Mode);
    Korvane::GameManager::LoadGame({::GameMode(view.Mode), *view.Level, view.No}, true,
                                   Korvane::GameManager::kLevelCoverSpeed);
}

void LevelsPanel::Awake() {
    ShowHidable::Awake();
    ScrollToLastCompleted();
}

void LevelsPanel::ScrollToLastCompleted() {
    eng::ui::GridLayoutGroup* grid = _content.Get();
    if (!grid) return;
    auto* content = grid->gameObject()->GetComponent<eng::ui::RectTransform>();
    // The tiles have just been made: place them now so that the content knows its height.
    grid->Rebuild();
    const auto padding = grid->GetPadding();
    const int columns = grid->ColumnsFor(content->Size().x - padding.left - padding.right);
    const float rowHeight = grid->CellSize().y + grid->Spacing().y;
    // The row of the last completed tile of the list shown (one mode's list is shorter).
    int done = 0;
    for (const auto& tile : _tiles)
        if (tile && tile->gameObject()->ActiveSelf() && tile->MViewModel().Completed) ++done;
    if (!onlyThisMode_) done = std::max(done, ResourceManager::GetCompletedLevel());
    const int row = done / columns;
    float y = float(row) * rowHeight;
    // Progress runs past the catalogue's end (levels wrap round), and the last rows cannot
    // reach the top: stop where the end of the grid meets the bottom of the view.
    if (eng::GameObject* view = grid->gameObject()->Parent())
        if (auto* scroll = view->GetComponent<eng::ui::ScrollRect>())
            y = std::min(y, scroll->ScrollRange().y);
    content->SetAnchoredPosition({0, y});
}
