#include "game/menus/LevelTileUI.h"

#include <string>
#include <utility>

#include "game/ui/SharedUIManager.h"

void LevelTileUI::SetMViewModel(ViewModel value) {
    if (eng::ui::Text* txt = _txt.Get()) txt->SetText(std::to_string(value.No));
    if (eng::ui::Image* face = _fillImg.Get()) {
        eng::Color c = face->GetColor();
        c.a = value.Locked ? 0.f : 1.f;
        face->SetColor(c);
    }
    if (eng::GameObject* mark = _completeMark.Get()) mark->SetActive(value.Completed);
    if (eng::GameObject* mark = _lockMark.Get()) mark->SetActive(value.Locked);
    _mViewModel = std::move(value);
}

void LevelTileUI::OnPointerClick() {
    SharedUIManager::OnClickSound();
    Clicked.Raise(this);
}
