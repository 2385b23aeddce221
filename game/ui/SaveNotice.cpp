/*
 * Turns the settings store's save problem into a short message in a box. Start takes the problem
 * as it stands and subscribes to changes; the handler only records the new problem and restarts
 * its clock. Update decides once per frame: it hides a box whose time is up, then shows the text
 * for a problem not yet told.
 */
#include "game/ui/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

std::string SaveNotice::TextFor(eng::SaveProblem problem, bool onCopy) {
    using eng::SaveProblem;
    std::string why;
    switch (problem) {
        case SaveProblem::None:
            return "Progress saved again";
        case SaveProblem::DiskFull:
            why = "the disk is full";
            break;
        case SaveProblem::Locked:
            why = "another program is using the save file";
            break;
        case SaveProblem::ReadOnly:
            why = "the save folder is read-only";
            break;
        case SaveProblem::Unusable:
            why = "the save file can't be used";
            break;
    }
    return "Progress can't be saved: " + why + (onCopy ? ". Playing on a copy." : ".");
}

void SaveNotice::Start() {
    if (box) box->SetActive(false);
    if (!eng::SettingsStore::HasCurrent()) return;
    auto& store = eng::SettingsStore::Current();
    seen_ = store.Problem();
    // The handler captures this, so OnDestroy has to unsubscribe before the component goes.
    token_ = store.ProblemChanged().Subscribe([this](eng::SaveProblem p) {
        seen_ = p;
        seenFor_ = 0;
    });
    // The store says whether it moved a damaged file aside; the run tells it once, whichever
    // scene's notice comes up first.
    if (store.RecoveredFrom() && store.FirstNotice("the damaged store was told")) {
        Show(kDamagedText);
        showingDamaged_ = true;
    }
}

void SaveNotice::Update() {
    const double dt = eng::Time::UnscaledDeltaTime();
    if (shownFor_ >= 0) {
        shownFor_ += dt;
        if (shownFor_ >= kShowSeconds) {
            shownFor_ = -1;
            showingDamaged_ = false;
            if (box) box->SetActive(false);
        }
    }
    // seenFor_ stands still during the damaged text, so a lock found meanwhile still needs its
    // full second afterwards.
    if (showingDamaged_) return;
    seenFor_ += dt;
    // The value indexes told_, so each problem must stay below 5.
    const int kind = int(seen_);
    if (seen_ == eng::SaveProblem::None) {
        // Saved again after trouble that was told: say so once, briefly.
        if (toldAny_ && !told_[0] && seenFor_ > 0) {
            told_[0] = true;
            Show(TextFor(seen_, false));
        }
        return;
    }
    if (told_[kind]) return;
    // A lock gone after 0.4 s is never marked as told, so by itself it brings no recovery message
    // either.
    if (seen_ == eng::SaveProblem::Locked && seenFor_ < kLockGraceSeconds) return;
    told_[kind] = true;
    told_[0] = false;  // a later recovery is worth telling again
    toldAny_ = true;
    const bool onCopy = eng::SettingsStore::HasCurrent() && eng::SettingsStore::Current().OnCopy();
    Show(TextFor(seen_, onCopy));
}

void SaveNotice::Show(const std::string& text) {
    if (auto* t = label.Get()) t->SetText(text);
    if (box) box->SetActive(true);
    shownFor_ = 0;
}

void SaveNotice::OnDestroy() {
    // The token is still 0 when Start found no store.
    if (token_ && eng::SettingsStore::HasCurrent())
        eng::SettingsStore::Current().ProblemChanged().Unsubscribe(token_);
}
