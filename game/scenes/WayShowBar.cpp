/*
 * Build adds a WayShowPanel to the root, creates the widgets and gives the panel pointers to those
 * it works with; the buttons only forward their taps to panel methods. The line and the row of
 * controls start hidden. ShowButton adds a separate button that keeps no panel and looks up the
 * current one at the tap.
 */
#include "game/scenes/WayShowBar.h"

#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/panels/WayShowPanel.h"
#include "game/scenes/UiKit.h"

namespace WayShowBar {

using eng::Vec2;
using namespace UiKit;

Built Build(eng::GameObject* root, eng::GameObject* notice, Vec2 lineSize, Vec2 buttonSize,
            std::vector<eng::GameObject*> aside) {
    Built built;
    auto* panel = root->AddComponent<WayShowPanel>();
    built.panel = panel;
    for (eng::GameObject* go : aside) panel->aside.emplace_back(go);

    // On the notice's right end; the notice's text keeps clear of it.
    auto* show = PillButton("ShowButton", notice, art::ButtonColor::Orange, "SHOW", {1, 0.5f},
                            {-100, 4}, {176, 96});
    // The listener keeps the bare panel pointer, so this button must not outlive the panel on
    // `root`.
    show->onClick.AddPersistentListener([panel] { panel->OnClickShowFromHere(); });

    // The line: on a band of its own, so that it covers the notice while it shows.
    auto* line = Picture("WayLine", root,
                         ButtonSprite(art::ButtonColor::Purple, int(lineSize.x), int(lineSize.y)),
                         {0.5f, 0}, {0, 0}, lineSize);
    line->SetRaycastTarget(false);
    panel->caption = LabelAt("Text", line->gameObject(), "", 46, ToUi(art::ui::kCream),
                             {0.5f, 0.5f}, {0, 6}, {lineSize.x - 60, lineSize.y - 14}, 3);
    panel->line = line->gameObject();
    line->gameObject()->SetActive(false);
    built.line = line->gameObject();

    auto* row = Node("WayControls", root, {0.5f, 0}, {0, 0}, {1000, buttonSize.y});
    built.row = row;
    panel->controls = row;
    struct Control {
        const char* name;
        const char* caption;
        art::ButtonColor color;
        void (WayShowPanel::*click)();
    } controls[] = {{"PauseButton", "PAUSE", art::ButtonColor::Blue, &WayShowPanel::OnClickPause},
                    {"StepButton", "STEP", art::ButtonColor::Green, &WayShowPanel::OnClickStep},
                    {"DoneButton", "DONE", art::ButtonColor::Orange, &WayShowPanel::OnClickDone}};
    // Places run -1, 0, 1 times the button's width plus a gap of 40: a width of 260 gives -300, 0
    // and 300. A fourth control needs another start value to stay centred.
    float x = -1.f;
    for (const Control& c : controls) {
        const float at = x * (buttonSize.x + 40);
        auto* button =
            PillButton(c.name, row, c.color, c.caption, {0.5f, 0.5f}, {at, 0}, buttonSize);
        // The member pointer is copied out of `c`, because `controls` is gone once Build has
        // returned.
        button->onClick.AddPersistentListener([panel, click = c.click] { (panel->*click)(); });
        if (c.click == &WayShowPanel::OnClickPause)
            panel->pauseLabel = button->gameObject()->Find("Label")->GetComponent<eng::ui::Text>();
        built.along.push_back(at);
        x += 1;
    }
    row->SetActive(false);
    return built;
}

void ShowButton(eng::GameObject* frame, float x, float y, Vec2 size) {
    PillButton("ShowButton", frame, art::ButtonColor::Purple, "SHOW", {0.5f, 0}, {x, y}, size)
        ->onClick.AddPersistentListener([frame] {
            // Without a panel at the time of the tap, nothing happens.
            if (WayShowPanel* panel = WayShowPanel::Instance()) panel->OnClickShowFromStart(frame);
        });
}

}  // namespace WayShowBar
