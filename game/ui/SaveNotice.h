#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

/// The small notice that tells the player their progress is not being saved (full disk,
/// read-only folder, another program holding the file) and, later, that it is saved again.
/// It never blocks play: it takes no taps and goes by itself after a few seconds. Each kind
/// of trouble is told once a run; a lock that goes again at once is not worth a word. A store
/// that was found damaged and put aside is told once, before anything else.
class SaveNotice : public eng::Component {
public:
    /// The box that shows and hides; the label inside it.
    eng::GameObject* box = nullptr;
    eng::Handle<eng::ui::Text> label;

    /// What the player reads for `problem` (and when the run plays on a copy of the file).
    static std::string TextFor(eng::SaveProblem problem, bool onCopy);
    /// What the player reads once when the store found its file damaged and moved it aside.
    static constexpr const char* kDamagedText =
        "Your saved game was damaged and has been put aside; starting fresh.";

    /// Seconds a notice stays; seconds a lock must last before it is told.
    static constexpr double kShowSeconds = 5;
    static constexpr double kLockGraceSeconds = 1;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);

    eng::Event<eng::SaveProblem>::Token token_ = 0;
    eng::SaveProblem seen_ = eng::SaveProblem::None;  // the store's latest problem
    double seenFor_ = 0;                              // real seconds it has lasted
    bool told_[5] = {};                               // per problem, told this run
    bool toldAny_ = false;
    double shownFor_ = -1;         // real seconds the box has been up; below 0 while hidden
    bool showingDamaged_ = false;  // the damaged-store word is up: the rest waits for it
};
