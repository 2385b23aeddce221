#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// A short word on screen that goes by itself ("Screenshot saved"), optionally after a white
/// flash over the whole screen. It takes no taps and blocks nothing. One lives in the shared
/// UI; Instance() finds it.
class ScreenToast : public eng::Component {
public:
    // Set where the shared UI is built.
    eng::GameObject* box = nullptr;
    eng::Handle<eng::ui::Text> label;
    eng::Handle<eng::ui::Image> flash;

    /// Real seconds the word stays, and the flash's fade.
    static constexpr double kShowSeconds = 2;
    static constexpr double kFlashSeconds = 0.35;

    /// The one in the shared UI, or nullptr.
    static ScreenToast* Instance() { return instance_.Get(); }

    /// Shows `text` for kShowSeconds, after a white flash when `withFlash`; a second word
    /// replaces the first and starts its time again.
    void Show(const std::string& text, bool withFlash = false);
    /// The word is up.
    bool Showing() const { return shownFor_ >= 0; }
    std::string Text() const { return label ? label->GetText() : std::string(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline eng::Handle<ScreenToast> instance_;
    double shownFor_ = -1;  // below 0 while hidden
    double flashFor_ = -1;  // below 0 while no flash runs
};
