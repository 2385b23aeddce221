/*
 * Builds the panel in which a player enters a board code and wires its controls. Build makes the
 * frame, lets a tap on the veil close it, and adds the prompt, the field, an empty message line
 * and PLAY, storing in the panel the parts it works with later. Field puts the box, its label and
 * the tap that focuses it on one object.
 */
#include "game/scenes/CodeEntryScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/art/Palette.h"
#include "game/menus/CodeEntryPanel.h"
#include "game/scenes/PanelFrame.h"
#include "game/scenes/UiKit.h"
#include "game/ui/TextField.h"

namespace CodeEntryScreen {

using eng::Vec2;
using namespace UiKit;

// The button sits on the same object as the field it focuses, so the captured pointer does not
// outlive its target. The label starts empty, and wrapping is off to keep a long code on one line.
TextField* Field(const std::string& name, eng::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 float fontSize) {
    auto* box = Node(name, parent, anchor, pos, size);
    eng::Color ink = ToUi(art::ui::kInk);
    ink.a = 0.88f;
    box->AddComponent<eng::ui::Image>()->SetColor(ink);
    auto* field = box->AddComponent<TextField>();
    field->label = Label(box, "", fontSize, ToUi(art::ui::kCream));
    field->label->SetWrap(false);
    field->textColor = ToUi(art::ui::kCream);
    field->promptColor = ToUi(art::ui::kGrey);
    auto* tap = box->AddComponent<eng::ui::Button>();
    tap->SetPressedScale(1);
    tap->onClick.AddPersistentListener([field] { field->Focus(); });
    return field;
}

MainMenu::CodeEntryPanel* Build(eng::GameObject* canvas) {
    auto* panel = PanelFrame<MainMenu::CodeEntryPanel>(canvas, "CodeEntryPanel", {920, 760},
                                                       {0, 60}, "ENTER CODE");
    eng::GameObject* frame = panel->gameObject();
    // A tap beside the panel puts it away, as a pop-up for a moment's typing should.
    if (eng::GameObject* veil = panel->dependObjects.front().Get()) {
        // The veil is the first entry of dependObjects, which PanelFrame has to have filled by
        // now.
        auto* away = veil->AddComponent<eng::ui::Button>();
        away->SetPressedScale(1);
        // One colour for all three, so a tap on the veil does not tint it.
        away->SetColors(eng::Color::White(), eng::Color::White(), eng::Color::White());
        away->onClick.AddPersistentListener([panel] {
            // A second tap while the panel is closing must not start the hiding again.
            if (!panel->Closing()) panel->Hide(true);
        });
    }
    LabelAt("Prompt", frame, "A friend's board, as its code:", 44, ToUi(art::ui::kGreyDark),
            {0.5f, 1}, {0, -210}, {820, 70});
    panel->field = Field("CodeField", frame, {0.5f, 1}, {0, -320}, {820, 120}, 52);
    panel->field->prompt = "TYPE OR PASTE";
    panel->messageText =
        LabelAt("Message", frame, "", 38, ToUi(art::ui::kRed), {0.5f, 1}, {0, -450}, {820, 110});
    PillButton("PlayButton", frame, art::ButtonColor::Green, "PLAY", {0.5f, 0}, {0, 120},
               {420, 150})
        ->onClick.AddPersistentListener([panel] { panel->OnClickPlay(); });
    return panel;
}

}  // namespace CodeEntryScreen
