#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Animator;
class CanvasGroup;
}  // namespace eng

namespace demo {

/// Opens and closes a panel with its Animator's "Show" and "Hide" states; a dimmer behind
/// it fades along. Hidden panels are inactive, so they neither draw nor catch clicks.
class DemoPanel : public eng::Component {
public:
    void Setup(eng::GameObject* panel, eng::GameObject* dimmer);
    void Show();
    void Hide();
    bool IsOpen() const { return open_; }
    std::function<void()> onShown;

protected:
    void LateUpdate() override;

private:
    static eng::Routine HideThenDeactivate(eng::Handle<DemoPanel> self, float seconds);
    eng::Handle<eng::GameObject> panel_, dimmer_;
    bool open_ = false;
};

/// Adds the show and hide clips to an animator: a springy pop-in with a fade, a quick
/// shrink-and-fade out.
void AddShowHideStates(eng::Animator& animator);

}  // namespace demo
