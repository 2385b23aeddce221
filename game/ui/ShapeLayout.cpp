#include "game/ui/ShapeLayout.h"

#include "engine/core/Screen.h"

void ShapeLayout::Refresh() {
    if (!apply) return;  // set after the component was added: the first update applies it
    generation_ = eng::Screen::Generation();
    applied_ = true;
    apply(eng::Screen::Width(), eng::Screen::Height());
}

void ShapeLayout::OnEnable() {
    Refresh();
}

void ShapeLayout::Update() {
    if (!applied_ || generation_ != eng::Screen::Generation()) Refresh();
}
