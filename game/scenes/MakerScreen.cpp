/*
 * Builds the board maker and its list of kept boards as two UI panels on one canvas, and ties
 * their controls to the panels' own methods. Build makes the maker's frame first, fills it from
 * the top down with counters, seed row, tubes, palette, messages and buttons, then makes the list
 * panel and gives the maker a callback that opens it. Widgets made here mostly start with empty
 * text or at a shared place; the panels get pointers, view records and function hooks to fill and
 * place them later. Click listeners hold plain panel pointers, so a panel has to live as long as
 * the controls that call it.
 */
#include "game/scenes/MakerScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/Ball.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/menus/MadeBoardsPanel.h"
#include "game/menus/MakerPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/CodeEntryScreen.h"
#include "game/scenes/PanelFrame.h"
#include "game/scenes/UiKit.h"
#include "game/ui/TextField.h"

namespace MakerScreen {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

// Shared by both panels. Most places below are measured from the top centre of this frame, so y
// runs from 0 down to -1640.
constexpr Vec2 kFrame{1000, 1640};
// Diameter of a ball on the table; the tube's size is derived from it, so changing it resizes
// glass and balls together.
constexpr int kTableBall = 46;
constexpr int kPaletteBall = 60;
// One more tube than this splits the table into two rows.
constexpr int kPerRow = 8;
constexpr float kOneRowScale = 1.4f;
// The two rows of tubes, from the frame's top.
constexpr float kTubeRowY[] = {-612, -858};

// The sprite's name carries both colour and size, as both decide the picture; two different balls
// under one name could not be told apart. The painter draws at the width it is handed.
eng::SpritePtr BallSprite(int colour, int size) {
    return ScalableSprite("maker/ball/" + std::to_string(colour) + "/" + std::to_string(size), size,
                          size, [colour](int w, int) { return art::Ball(colour, w); });
}

/// A label, "-", the count and "+", on one row.
eng::ui::Text* Stepper(eng::GameObject* frame, const std::string& name, const std::string& caption,
                       float y, std::function<void(int)> step) {
    LabelAt(name + "Caption", frame, caption, 46, ToUi(art::ui::kInk), {0.5f, 1}, {-230, y},
            {420, 80})
        ->SetAlignment(eng::TextAnchor::MiddleLeft);
    // Both buttons share one callback and differ only in the sign they pass, so a press on "-"
    // under COLOURS ends in ChangeColours(-1). No limit is applied here.
    PillButton(name + "Less", frame, art::ButtonColor::Blue, "-", {0.5f, 1}, {90, y}, {120, 96})
        ->onClick.AddPersistentListener([step] { step(-1); });
    // Starts empty and is returned so that the caller can keep it on the panel, which then has the
    // count to write into it.
    auto* value =
        LabelAt(name + "Value", frame, "", 56, ToUi(art::ui::kInk), {0.5f, 1}, {215, y}, {110, 90});
    PillButton(name + "More", frame, art::ButtonColor::Blue, "+", {0.5f, 1}, {340, y}, {120, 96})
        ->onClick.AddPersistentListener([step] { step(+1); });
    return value;
}

// Makes as many tubes as the largest board can need, all at the same spot, and leaves their
// placing to layTubes. The container look is read once here, so the glass keeps the look that was
// chosen when the panel was built.
void BuildTubes(MainMenu::MakerPanel* panel, eng::GameObject* frame) {
    const int look = ResourceManager::Container();
    const art::TubeSize ts = art::TubeSizeForBall(kTableBall);
    const art::TubeLayout lay = art::TubeLayoutFor(ts.width, ts.height);
    // Look and width are enough to name the picture, because the height comes from the same ball
    // size as the width.
    const std::string key = std::to_string(look) + "/" + std::to_string(ts.width);
    auto tube = ScalableSprite("maker/tube/" + key, ts.width, ts.height,
                               [look](int w, int h) { return art::Tube(look, w, h); });
    auto gloss = ScalableSprite("maker/gloss/" + key, ts.width, ts.height,
                                [look](int w, int h) { return art::TubeGloss(look, w, h); });
    const float w = float(ts.width), h = float(ts.height);
    for (int t = 0; t < maker::kMaxColours + maker::kMaxEmpties; ++t) {
        auto* holder =
            Picture("Tube" + std::to_string(t), frame, tube, {0.5f, 1}, {0, kTubeRowY[0]}, {w, h});
        auto* button = holder->gameObject()->AddComponent<eng::ui::Button>();
        button->SetPressedScale(0.97f);
        // The index is captured by value and equals the tube's place in panel->tubes, since views
        // are pushed in loop order; keep the two in step.
        button->onClick.AddPersistentListener([panel, t] { panel->OnClickTube(t); });
        MainMenu::MakerPanel::TubeView view;
        view.root = holder->gameObject();
        for (int s = 0; s < kHolderCapacity; ++s) {
            // Slot places are measured from the picture's top left, children from the tube's
            // centre with y upward, hence the flip. In a tube 200 high, a slot at 150 lands at 100
            // - 150 = -50, below the middle.
            const float y = h / 2 - art::TubeSlotY(lay, s);
            auto* ball = Picture("Ball" + std::to_string(s), holder->gameObject(),
                                 BallSprite(0, kTableBall), {0.5f, 0.5f}, {lay.centerX - w / 2, y},
                                 {float(kTableBall), float(kTableBall)});
            // Lets a tap on a ball go through to the button on the tube itself; the gloss does the
            // same.
            ball->SetRaycastTarget(false);
            view.balls.push_back(ball);
        }
        // Added after the balls so that the reflections lie over them.
        Picture("Gloss", holder->gameObject(), gloss, {0.5f, 0.5f}, {}, {w, h})
            ->SetRaycastTarget(false);
        panel->tubes.push_back(view);
    }
    // One row up to eight tubes, else two; the rows spread over the frame's width. One row
    // has the height of both, so its tubes grow into it.
    panel->layTubes = [](MainMenu::MakerPanel& p, int count) {
        // Rounds up, so an odd count puts the extra tube in the upper row: 9 tubes give 2 rows
        // with perRow = (9 + 1) / 2 = 5, then 4 below.
        const int rows = count > kPerRow ? 2 : 1;
        const int perRow = (count + rows - 1) / rows;
        const float scale = rows == 1 ? kOneRowScale : 1.f;
        // Tubes keep their natural spacing until the row would outgrow 900 units. Five in one row
        // stand 118 * 1.4 = 165.2 apart, eight are squeezed to 900 / 8 = 112.5. The max avoids a
        // division by zero when count is 0; the loop below then does not run either.
        const float step = std::min(118.f * scale, 900.f / float(std::max(perRow, 1)));
        // Stops at the tubes that exist, whatever count is asked for. Tubes from count onward are
        // left as they are, not hidden.
        for (int t = 0; t < count && t < int(p.tubes.size()); ++t) {
            const int row = t / perRow, col = t % perRow;
            // The lower row is centred on its own number of tubes: with 9 in all, its 4 stand at
            // -1.5, -0.5, 0.5 and 1.5 steps from the middle.
            const int inRow = row == 0 ? perRow : count - perRow;
            const float x = (float(col) - float(inRow - 1) / 2) * step;
            // A single row sits halfway between the two row heights, at -735.
            const float y = rows == 1 ? (kTubeRowY[0] + kTubeRowY[1]) / 2 : kTubeRowY[row];
            if (eng::GameObject* root = p.tubes[std::size_t(t)].root.Get()) {
                root->GetComponent<RectTransform>()->SetAnchoredPosition({x, y});
                root->transform().SetLocalScale({scale, scale, 1});
            }
        }
    };
}

// Makes one entry per colour and a last one for the eraser, so an entry's index in panel->palette
// is its colour and the eraser sits at kMaxColours.
void BuildPalette(MainMenu::MakerPanel* panel, eng::GameObject* frame) {
    // The panel places them side by side as it shows them.
    for (int p = 0; p <= maker::kMaxColours; ++p) {
        const bool eraser = p == maker::kMaxColours;
        auto* root = Node(eraser ? "Eraser" : "Colour" + std::to_string(p), frame, {0.5f, 1},
                          {0, -1050}, {70, 120});
        MainMenu::MakerPanel::PaletteView view;
        view.root = root;
        // Made before the face so that it lies behind it; at 76 against 60 it shows as a rim 8
        // units wide. Its object is kept in the view so that it can be switched apart from the
        // face.
        auto* ring = Picture("Ring", root, RoundSprite(art::ButtonColor::Orange, 76), {0.5f, 1},
                             {0, -38}, {76, 76});
        ring->SetRaycastTarget(false);
        view.ring = ring->gameObject();
        auto* face = Picture(
            "Face", root,
            eraser ? GlyphSprite(art::GlyphKind::Close, kPaletteBall) : BallSprite(p, kPaletteBall),
            {0.5f, 1}, {0, -38}, {float(kPaletteBall), float(kPaletteBall)});
        face->SetRaycastTarget(false);
        // The eraser has no count, so its view.left keeps its default value and must be checked
        // before use.
        if (!eraser)
            view.left = LabelAt("Left", root, "", 32, ToUi(art::ui::kGreyDark), {0.5f, 0}, {0, 18},
                                {70, 40});
        auto* button = root->AddComponent<eng::ui::Button>();
        // The eraser reports its own constant instead of its loop index, which is not a colour.
        const int colour = eraser ? MainMenu::MakerPanel::kEraser : p;
        button->onClick.AddPersistentListener([panel, colour] { panel->OnClickColour(colour); });
        panel->palette.push_back(view);
    }
}

// Makes one list entry and hands back its parts. The three buttons have no listeners yet: whoever
// calls this must connect them to the board the row stands for. The root gets no place of its own
// because the list's layout group stacks the rows.
MainMenu::MadeBoardsPanel::Row MakeRow(eng::GameObject* content) {
    MainMenu::MadeBoardsPanel::Row row;
    auto* root = Node("Board", content, {0.5f, 1}, {}, {900, 170});
    eng::Color band = ToUi(art::ui::kInk);
    band.a = 0.07f;
    root->AddComponent<eng::ui::Image>()->SetColor(band);
    row.root = root;
    row.codeText =
        LabelAt("Code", root, "", 36, ToUi(art::ui::kInk), {0.5f, 0.5f}, {-215, 28}, {440, 60});
    row.codeText->SetAlignment(eng::TextAnchor::MiddleLeft);
    // Keeps a long code on a single line, so it cannot run down into the info text.
    row.codeText->SetWrap(false);
    row.infoText = LabelAt("Info", root, "", 30, ToUi(art::ui::kGreyDark), {0.5f, 0.5f},
                           {-215, -34}, {440, 50});
    row.infoText->SetAlignment(eng::TextAnchor::MiddleLeft);
    row.play = PillButton("PlayButton", root, art::ButtonColor::Green, "PLAY", {0.5f, 0.5f},
                          {100, 0}, {140, 96});
    row.share = PillButton("ShareButton", root, art::ButtonColor::Orange, "SHARE", {0.5f, 0.5f},
                           {250, 0}, {150, 96});
    row.remove = PillButton("DeleteButton", root, art::ButtonColor::Red, "DELETE", {0.5f, 0.5f},
                            {400, 0}, {150, 96});
    return row;
}

// Builds the list panel as a scrolling viewport around a content object that starts without rows.
// The panel gets the content and MakeRow, and so can add rows itself as boards come and go.
MainMenu::MadeBoardsPanel* BuildShelf(eng::GameObject* canvas) {
    auto* panel = PanelFrame<MainMenu::MadeBoardsPanel>(canvas, "MadeBoardsPanel", kFrame,
                                                        {0, -100}, "MY BOARDS");
    eng::GameObject* frame = panel->gameObject();
    auto* view = Fill("Viewport", frame);
    view->GetComponent<RectTransform>()->Stretch(40, 150, 40, 300);
    // Fully transparent: it gives the viewport a surface for drags that start between rows,
    // without showing.
    view->AddComponent<eng::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
    auto* content = eng::ui::CreateUiObject("Content", view);
    auto* list = content->AddComponent<eng::ui::VerticalLayoutGroup>();
    list->SetSpacing(16);
    list->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // The content grows with its rows, which is what gives the scroll view its range: five rows
    // take 5 * 170 + 4 * 16 = 914 units.
    list->SetFitContentHeight(true);
    scroll->SetContent(content->GetComponent<RectTransform>());
    panel->content = content;
    panel->makeRow = &MakeRow;
    // A child of the frame, not of the content, so this message neither scrolls nor counts as a
    // row.
    panel->emptyText =
        LabelAt("Empty", frame, "", 44, ToUi(art::ui::kGreyDark), {0.5f, 1}, {0, -300}, {860, 120});
    panel->noteText =
        LabelAt("Note", frame, "", 38, ToUi(art::ui::kGreenDark), {0.5f, 0}, {0, 220}, {900, 70});
    panel->problemText =
        LabelAt("Problems", frame, "", 30, ToUi(art::ui::kRed), {0.5f, 0}, {0, 110}, {900, 150});
    return panel;
}

}  // namespace

// The returned pointers do not own the panels, which live on objects under the canvas.
Panels Build(eng::GameObject* canvas) {
    auto* panel =
        PanelFrame<MainMenu::MakerPanel>(canvas, "MakerPanel", kFrame, {0, -100}, "BOARD MAKER");
    eng::GameObject* frame = panel->gameObject();
    panel->coloursText =
        Stepper(frame, "Colours", "COLOURS", -200, [panel](int by) { panel->ChangeColours(by); });
    panel->emptiesText = Stepper(frame, "Empties", "EMPTY TUBES", -310,
                                 [panel](int by) { panel->ChangeEmpties(by); });
    LabelAt("SeedCaption", frame, "SEED", 46, ToUi(art::ui::kInk), {0.5f, 1}, {-360, -420},
            {180, 80})
        ->SetAlignment(eng::TextAnchor::MiddleLeft);
    panel->seedField =
        CodeEntryScreen::Field("SeedField", frame, {0.5f, 1}, {-150, -420}, {240, 96}, 46);
    PillButton("DealButton", frame, art::ButtonColor::Green, "DEAL", {0.5f, 1}, {100, -420},
               {210, 100})
        ->onClick.AddPersistentListener([panel] { panel->OnClickDeal(); });
    PillButton("ClearButton", frame, art::ButtonColor::Purple, "CLEAR", {0.5f, 1}, {330, -420},
               {210, 100})
        ->onClick.AddPersistentListener([panel] { panel->OnClickClear(); });

    BuildTubes(panel, frame);
    BuildPalette(panel, frame);
    // Lets the panel repaint a table ball in another colour at the size the tubes were built for.
    panel->ballSprite = [](int colour) { return BallSprite(colour, kTableBall); };

    panel->headlineText = LabelAt("Headline", frame, "", 58, ToUi(art::ui::kInk), {0.5f, 1},
                                  {0, -1180}, {940, 80}, 0);
    panel->detailText = LabelAt("Detail", frame, "", 36, ToUi(art::ui::kGreyDark), {0.5f, 1},
                                {0, -1248}, {920, 60});
    panel->noteText =
        LabelAt("Note", frame, "", 36, ToUi(art::ui::kGreenDark), {0.5f, 1}, {0, -1305}, {920, 50});
    panel->playButton = PillButton("PlayButton", frame, art::ButtonColor::Green, "PLAY", {0.5f, 1},
                                   {-300, -1405}, {280, 130});
    panel->playButton->onClick.AddPersistentListener([panel] { panel->OnClickPlay(); });
    panel->saveButton = PillButton("SaveButton", frame, art::ButtonColor::Blue, "SAVE", {0.5f, 1},
                                   {0, -1405}, {280, 130});
    panel->saveButton->onClick.AddPersistentListener([panel] { panel->OnClickSave(); });
    panel->shareButton = PillButton("ShareButton", frame, art::ButtonColor::Orange, "SHARE",
                                    {0.5f, 1}, {300, -1405}, {280, 130});
    panel->shareButton->onClick.AddPersistentListener([panel] { panel->OnClickShare(); });
    PillButton("ShelfButton", frame, art::ButtonColor::Purple, "MY BOARDS", {0.5f, 1}, {0, -1550},
               {460, 100})
        ->onClick.AddPersistentListener([panel] { panel->OnClickShelf(); });

    // Built after the maker on the same canvas, so that it lies over it when opened.
    MainMenu::MadeBoardsPanel* shelf = BuildShelf(canvas);
    // Does nothing while the list is already up, so a repeated press does not show it a second
    // time.
    panel->openShelf = [shelf] {
        if (!shelf->Showing()) shelf->Show(true);
    };
    return {panel, shelf};
}

}  // namespace MakerScreen
