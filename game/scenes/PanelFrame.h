#pragma once
#include <string>

#include "engine/ui/RectTransform.h"
#include "game/scenes/UiKit.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/ShapeLayout.h"
#include "game/ui/SharedUIManager.h"

namespace UiKit {

/// A panel in a frame over a veil that opens and closes with it; the veil also keeps taps
/// off what lies under it. Its close button hides it. Both are built inactive. A frame that
/// changes with the window's shape gets its ShapeLayout first, so that the panel's own Awake
/// already sees the layout.
template <class Panel>
Panel* PanelFrame(eng::GameObject* canvas, const std::string& name, eng::Vec2 size, eng::Vec2 pos,
                  const std::string& title, bool reshapes = false) {
    eng::GameObject* veil = Dimmer(canvas);
    veil->SetActive(false);
    auto* frame = Frame(name, canvas, size, title);
    frame->GetComponent<eng::ui::RectTransform>()->SetAnchoredPosition(pos);
    frame->SetActive(false);
    if (reshapes) frame->AddComponent<ShapeLayout>();
    auto* panel = frame->AddComponent<Panel>();
    panel->anim = PanelAnimation::AddTo(frame);
    panel->dependObjects.push_back(veil);
    CloseButton(frame)->onClick.AddPersistentListener([panel] {
        SharedUIManager::OnClickSound();
        panel->Hide(true);
    });
    return panel;
}

}  // namespace UiKit
