/*
 * Builds the daily puzzle's two pieces of interface. BuildMenuButton turns an ordinary pill button
 * into one with a second line for the streak and sends its clicks to the DailyButton component.
 * BuildCompletePanel makes a veil and a frame, both inactive, then attaches the panel, its win
 * show, its text lines and the reward band, and connects the two buttons at the foot.
 */
#include "game/scenes/DailyPanels.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/menus/DailyButton.h"
#include "game/panels/DailyCompletePanel.h"
#include "game/panels/LevelCompletePanel.h"
#include "game/panels/WinShow.h"
#include "game/scenes/GameScreenPanels.h"
#include "game/scenes/UiKit.h"
#include "game/ui/PanelAnimation.h"

namespace DailyPanels {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

MainMenu::DailyButton* BuildMenuButton(eng::GameObject* root) {
    auto* button = PillButton("DailyButton", root, art::ButtonColor::Orange, "DAILY", {0.5f, 0.5f},
                              {0, -505}, {520, 170});
    auto* daily = button->gameObject()->AddComponent<MainMenu::DailyButton>();
    // Like PLAY's level line: the caption moves up over the streak.
    auto* caption = button->gameObject()->Find("Label")->GetComponent<RectTransform>();
    caption->Stretch(0, 0, 0, 66);
    // Both lookups rely on PillButton naming its caption child `Label`; renaming it there breaks
    // this.
    daily->caption = button->gameObject()->Find("Label")->GetComponent<eng::ui::Text>();
    // Centred 36 below the middle and 46 high, the line covers 13 to 59 below it, within the
    // button's half height of 85.
    daily->streakText = LabelAt("Streak", button->gameObject(), "", 34, ToUi(art::ui::kCream),
                                {0.5f, 0.5f}, {0, -36}, {480, 46}, 3);
    daily->streakText->SetWrap(false);
    button->onClick.AddPersistentListener([daily] { daily->OnClick(); });
    return daily;
}

DailyCompletePanel* BuildCompletePanel(eng::GameObject* canvas) {
    eng::GameObject* veil = Dimmer(canvas);
    veil->SetActive(false);
    auto* frame = Frame("DailyCompletePanel", canvas, {900, 1080}, "DAILY PUZZLE");
    frame->SetActive(false);
    auto* panel = frame->AddComponent<DailyCompletePanel>();
    panel->anim = PanelAnimation::AddTo(frame);
    // The veil is an object of its own, so the panel needs it listed here to handle it together
    // with the frame.
    panel->dependObjects.push_back(veil);

    panel->stars = GameScreenPanels::WinStars(frame);
    auto* show = frame->AddComponent<WinShow>();
    // The show works on the stars the panel holds, so they are made before it.
    show->stars = panel->stars;
    show->unlit = LevelCompletePanel::kUnlitStar;
    panel->winShow = show;
    // One line up to a streak of four digits.
    panel->streakText = LabelAt("Streak", frame, "", 76, ToUi(art::ui::kOrange), {0.5f, 1},
                                {0, -420}, {860, 120}, 6);
    // A second line would run into the best streak, which starts only 90 further down.
    panel->streakText->SetWrap(false);
    panel->bestText =
        LabelAt("Best", frame, "", 44, ToUi(art::ui::kGreyDark), {0.5f, 1}, {0, -510}, {600, 60});

    panel->rewardText = GameScreenPanels::RewardBand(frame, -630);
    // RewardBand returns just the text, so the band is looked up by name, and only after that call
    // has made it.
    panel->rewardBand = frame->Find("RewardBand");
    panel->noteText =
        LabelAt("Note", frame, "", 42, ToUi(art::ui::kGreyDark), {0.5f, 1}, {0, -780}, {760, 130});

    GameScreenPanels::MenuAndShare(
        frame, [panel] { panel->OnClickMenu(); }, [panel] { panel->OnClickShare(); });
    return panel;
}

}  // namespace DailyPanels
