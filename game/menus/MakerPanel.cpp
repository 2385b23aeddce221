/*
 * Edits a board draft, has it proven in the background and opens play, save and share according to
 * the answer. Changes to the board go through SetDraft, which redraws the table and starts a new
 * proof, so proof_ belongs to the draft on show. Update polls the running search and stores its
 * result, and ShowProof turns that into texts and button states. Changing a count deals again from
 * the current seed, while the palette sets what the next tube tap does.
 */
#include "game/menus/MakerPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/progress/MadeBoards.h"
#include "game/rules/BoardCode.h"
#include "game/rules/ShareLine.h"
#include "game/ui/SharedUIManager.h"

namespace MainMenu {

namespace {

// The seed field takes digits only, up to this many (what a seed of 64 bits can spell is
// more, but nine are plenty to pass on and read back).
constexpr std::size_t kSeedDigits = 9;

char KeepDigit(char c) {
    return c >= '0' && c <= '9' ? c : '\0';
}

}  // namespace

void MakerPanel::Awake() {
    if (seedField) {
        seedField->keep = KeepDigit;
        seedField->maxLength = kSeedDigits;
        seedField->onSubmit = [this](const std::string& digits) {
            seedField->Blur();
            // An empty entry is dropped because std::stoull throws on it; a number of nine digits
            // fits easily.
            if (!digits.empty()) DealSeed(std::stoull(digits));
        };
        seedField->onCancel = [this] {
            seedField->Blur();
            seedField->SetValue(std::to_string(seed_));
        };
    }
}

void MakerPanel::OnEnable() {
    ShowHidable::OnEnable();
    // The first opening draws the starting draft and begins its proof; later openings keep the
    // board and any answer already found.
    if (!ready_) {
        ready_ = true;
        SetDraft(draft_);
    }
    if (noteText) noteText->SetText({});
}

void MakerPanel::SetDraft(maker::Draft draft) {
    draft_ = std::move(draft);
    if (noteText) noteText->SetText({});
    ShowTable();
    StartProof();
}

void MakerPanel::StartProof() {
    // Dropping a running search asks it to stop and waits for it: the solver looks at its
    // stop token every 1024 boards, so that is quick.
    search_ = {};
    searching_ = 0;
    // The previous board's answer must not vouch for this one: the play, save and share handlers
    // look at proof_ alone.
    proof_ = {};
    if (draft_.Complete()) {
        const maker::Budget budgetNow = budget;
        // The task works on its own copies of the draft and budget, so the panel can go on
        // changing while it runs. The stop token is put into the budget copy, which is how a stop
        // request reaches the solver.
        search_ =
            eng::BackgroundTask<maker::Proof>([draft = draft_, budgetNow](std::stop_token stop) {
                maker::Budget b = budgetNow;
                b.stop = stop;
                return maker::Prove(draft, b);
            });
    }
    ShowProof();
}

void MakerPanel::Update() {
    if (!search_.Started()) return;
    searching_ += eng::Time::UnscaledDeltaTime();
    // Past the time limit the search is asked to stop; it then answers too large.
    if (searching_ > kProofSeconds) search_.RequestStop();
    // A stopped search is collected here too, on this frame or a later one, so the time limit ends
    // in an answer like any other search.
    if (auto proof = search_.Take()) {
        proof_ = *proof;
        ShowProof();
    }
}

void MakerPanel::ChangeColours(int by) {
    const int colours = std::clamp(draft_.Colours() + by, maker::kMinColours, maker::kMaxColours);
    // At a limit the clamp gives back the same count, and leaving here keeps the board. Any real
    // change deals afresh from seed_ and so discards balls placed by hand.
    if (colours == draft_.Colours()) return;
    SharedUIManager::OnClickSound();
    SetDraft(maker::Draft::Dealt(seed_, colours, draft_.Empties()));
}

void MakerPanel::ChangeEmpties(int by) {
    const int empties = std::clamp(draft_.Empties() + by, 0, maker::kMaxEmpties);
    if (empties == draft_.Empties()) return;
    SharedUIManager::OnClickSound();
    SetDraft(maker::Draft::Dealt(seed_, draft_.Colours(), empties));
}

void MakerPanel::DealSeed(std::uint64_t seed) {
    seed_ = seed;
    if (seedField) seedField->SetValue(std::to_string(seed_));
    SetDraft(maker::Draft::Dealt(seed_, draft_.Colours(), draft_.Empties()));
}

void MakerPanel::OnClickDeal() {
    SharedUIManager::OnClickSound();
    // Counts up and wraps within nine digits: seed 1 gives 2, and 999999999 leaves remainder 0 and
    // so gives 1.
    DealSeed(seed_ % 999'999'999 + 1);
}

void MakerPanel::OnClickClear() {
    SharedUIManager::OnClickSound();
    chosen_ = 0;
    SetDraft(maker::Draft(draft_.Colours(), draft_.Empties()));
}

void MakerPanel::OnClickColour(int colour) {
    SharedUIManager::OnClickSound();
    chosen_ = colour;
    ShowTable();
}

void MakerPanel::OnClickTube(int tube) {
    // The tap is tried on a copy. When the draft reports no change, the method ends with no sound
    // and the running search or its answer stays as it was.
    maker::Draft draft = draft_;
    const bool changed = chosen_ == kEraser ? draft.TakeTop(tube) : draft.Place(tube, chosen_);
    if (!changed) return;
    SharedUIManager::OnClickSound();
    // A colour whose balls are all placed hands the pen to the next that has some left.
    if (chosen_ != kEraser && draft.Left(chosen_) == 0)
        for (int c = 0; c < draft.Colours(); ++c)
            if (draft.Left(c) > 0) {
                // The scan starts from colour 0, so the lowest colour with balls left is chosen;
                // with none left the pen stays. This is settled before SetDraft, which redraws the
                // ring from chosen_.
                chosen_ = c;
                break;
            }
    SetDraft(std::move(draft));
}

std::string MakerPanel::Code() const {
    return boardcode::Write(draft_.Board());
}

void MakerPanel::OnClickPlay() {
    // Checked here as well as on the button, so a direct call cannot start a board without a
    // playable proof or while the panel is closing.
    if (!maker::Playable(proof_) || Closing()) return;
    SharedUIManager::OnClickSound();
    Korvane::GameManager::LoadBoardCode(Code());
}

void MakerPanel::OnClickSave() {
    if (!maker::Playable(proof_)) return;
    SharedUIManager::OnClickSound();
    const bool added = madeboards::Add(Code(), proof_.shortest);
    if (noteText) noteText->SetText(added ? "Kept in MY BOARDS." : "MY BOARDS has it already.");
}

void MakerPanel::OnClickShare() {
    if (!maker::Playable(proof_)) return;
    SharedUIManager::OnClickSound();
    eng::PlatformServices& device = eng::Platform::Services();
    const bool shared = device.Share(
        share::MadeLine(draft_.Colours(), proof_.shortest, Code(), device.BoardLinkBase()));
    if (noteText)
        noteText->SetText(shared ? "Copied: paste it to a friend."
                                 : "This device has no clipboard to copy to.");
}

void MakerPanel::OnClickShelf() {
    SharedUIManager::OnClickSound();
    if (openShelf) openShelf();
}

void MakerPanel::ShowTable() {
    if (coloursText) coloursText->SetText(std::to_string(draft_.Colours()));
    if (emptiesText) emptiesText->SetText(std::to_string(draft_.Empties()));
    // A focused field is left alone, so a redraw does not overwrite a seed being typed.
    if (seedField && !seedField->Focused()) seedField->SetValue(std::to_string(seed_));
    if (layTubes) layTubes(*this, draft_.Tubes());
    const Level& board = draft_.Board();
    for (std::size_t t = 0; t < tubes.size(); ++t) {
        const bool shown = static_cast<int>(t) < draft_.Tubes();
        if (eng::GameObject* root = tubes[t].root.Get()) root->SetActive(shown);
        // Views beyond the draft's tubes are only hidden; going on would index board.map past its
        // end.
        if (!shown) continue;
        const auto& values = board.map[t].values;
        for (std::size_t s = 0; s < tubes[t].balls.size(); ++s) {
            eng::ui::Image* ball = tubes[t].balls[s].Get();
            if (!ball) continue;
            const bool has = s < values.size();
            ball->gameObject()->SetActive(has);
            if (has && ballSprite) ball->SetSprite(ballSprite(values[s]));
        }
    }
    // The colours in play and the eraser, side by side in the middle.
    const int items = draft_.Colours() + 1;
    // Counts the places shown rather than the palette index, so the eraser follows the last colour
    // in play without a gap. With 4 colours there are 5 items, running from -144 to 144 in steps
    // of 72.
    int at = 0;
    for (std::size_t p = 0; p < palette.size(); ++p) {
        const bool eraser = p + 1 == palette.size();
        const int colour = eraser ? kEraser : static_cast<int>(p);
        const bool shown = eraser || colour < draft_.Colours();
        eng::GameObject* root = palette[p].root.Get();
        if (root) root->SetActive(shown);
        if (!shown) continue;
        if (auto* rect = root ? root->GetComponent<eng::ui::RectTransform>() : nullptr)
            rect->SetAnchoredPosition(
                {(float(at) - float(items - 1) / 2) * kPaletteStep, rect->AnchoredPosition().y});
        ++at;
        if (palette[p].left && !eraser)
            palette[p].left->SetText(std::to_string(draft_.Left(colour)));
        if (eng::GameObject* ring = palette[p].ring.Get()) ring->SetActive(colour == chosen_);
    }
}

void MakerPanel::ShowProof() {
    const bool proving = search_.Started();
    if (headlineText)
        headlineText->SetText(proving ? "CHECKING..."
                                      : maker::Headline(proof_, draft_.BallsLeft()));
    if (detailText)
        detailText->SetText(proving ? "The solver is searching every way." : maker::Detail(proof_));
    // A search under way keeps the buttons off, whatever proof_ holds.
    const bool playable = !proving && maker::Playable(proof_);
    for (eng::ui::Button* b : {playButton.Get(), saveButton.Get(), shareButton.Get()})
        if (b) b->SetInteractable(playable);
}

}  // namespace MainMenu
