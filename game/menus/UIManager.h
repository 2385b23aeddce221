#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/menus/LevelsPanel.h"

namespace MainMenu {

/// The menu screen's controller, one per menu scene: it shows the shared top bar in menu mode
/// and holds what the top bar's back button does here. It dies with its scene.
class UIManager : public eng::Component {
public:
    /// The menu of the current scene, or nullptr.
    static UIManager* Instance() { return instance_.Get(); }

    /// What the top bar's back button does on this screen, run in order; filled where the
    /// scene is built.
    std::vector<std::function<void()>> BackButton;
    eng::Handle<::LevelsPanel> _levelsPanel;

    ::LevelsPanel* LevelsPanel() const { return _levelsPanel.Get(); }

protected:
    void Awake() override;

private:
    static inline eng::Handle<UIManager> instance_;
};

}  // namespace MainMenu
