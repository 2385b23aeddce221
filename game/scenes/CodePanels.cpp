/*
 * Assembles the panel for a solved board that came as a code. Veil and frame are made and switched
 * off first; then the panel component is added and given its animation, veil, stars, win show and
 * text lines. The texts are empty here, and the two buttons at the foot call back into the panel.
 */
#include "game/scenes/CodePanels.h"

#include "game/art/Palette.h"
#include "game/panels/CodeCompletePanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/WinShow.h"
#include "game/scenes/GameScreenPanels.h"
#include "game/scenes/UiKit.h"
#include "game/ui/PanelAnimation.h"

namespace CodePanels {

using namespace UiKit;

CodeCompletePanel* BuildCompletePanel(eng::GameObject* canvas) {
    eng::GameObject* veil = Dimmer(canvas);
    veil->SetActive(false);
    auto* frame = Frame("CodeCompletePanel", canvas, {900, 1080}, "BOARD SOLVED");
    // Off before any component is added, so the panel is never on screen half wired.
    frame->SetActive(false);
    auto* panel = frame->AddComponent<CodeCompletePanel>();
    panel->anim = PanelAnimation::AddTo(frame);
    panel->dependObjects.push_back(veil);

    panel->stars = GameScreenPanels::WinStars(frame);
    auto* show = frame->AddComponent<WinShow>();
    // Copies what the panel holds, so panel->stars has to be filled first.
    show->stars = panel->stars;
    show->unlit = LevelCompletePanel::kUnlitStar;
    panel->winShow = show;
    panel->movesText = LabelAt("Moves", frame, "", 84, ToUi(art::ui::kOrange), {0.5f, 1}, {0, -420},
                               {800, 120}, 6);
    panel->shortestText = LabelAt("Shortest", frame, "", 44, ToUi(art::ui::kGreyDark), {0.5f, 1},
                                  {0, -510}, {600, 60});
    panel->codeText =
        LabelAt("Code", frame, "", 40, ToUi(art::ui::kGreyDark), {0.5f, 1}, {0, -610}, {820, 110});
    panel->noteText =
        LabelAt("Note", frame, "", 38, ToUi(art::ui::kGreyDark), {0.5f, 1}, {0, -720}, {760, 80});

    // Capturing the raw pointer works because the buttons belong to the frame that carries the
    // panel.
    GameScreenPanels::MenuAndShare(
        frame, [panel] { panel->OnClickMenu(); }, [panel] { panel->OnClickShare(); });
    return panel;
}

}  // namespace CodePanels
