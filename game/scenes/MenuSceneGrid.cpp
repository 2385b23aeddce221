// The menu's two panels: the level grid with its tile template, and the mode choice.
#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/Palette.h"
#include "game/art/Widgets.h"
#include "game/menus/GameModePanel.h"
#include "game/menus/LevelTileUI.h"
#include "game/menus/LevelsPanel.h"
#include "game/rules/GameMode.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PanelFrame.h"
#include "game/scenes/SoundClips.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WideLayout.h"
#include "game/ui/ShapeLayout.h"
#include "game/ui/SharedUIManager.h"

namespace MenuScene {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

constexpr Vec2 kGridFrame{1000, 1640};
// The width of four columns of tiles, which the frame of a tall window holds.
constexpr float kGridInner = kGridColumns * (kTileSize + kTileGap) - kTileGap;
constexpr float kFrameHeader = 130;

eng::SpritePtr TileSprite(art::TileState state) {
    return ScalableSprite("menu/tile/" + std::to_string(int(state)), int(kTileSize), int(kTileSize),
                          [state](int w, int) { return art::LevelTile(state, w); });
}

/// A full-tile picture that lets taps through to the tile's button.
eng::ui::Image* Face(const std::string& name, eng::GameObject* parent, art::TileState state) {
    auto* face = Fill(name, parent)->AddComponent<eng::ui::Image>();
    face->SetSprite(TileSprite(state));
    face->SetRaycastTarget(false);
    return face;
}

/// A corner badge of the tile.
eng::GameObject* Badge(const std::string& name, eng::GameObject* tile, art::GlyphKind glyph) {
    auto* badge = Picture(name, tile, GlyphSprite(glyph, 84), {1, 1}, {-30, -30}, {84, 84});
    badge->SetRaycastTarget(false);
    return badge->gameObject();
}

}  // namespace

eng::GameObject* MakeLevelTile(eng::GameObject* parent) {
    auto* root = Node("LevelTile", parent, {0.5f, 0.5f}, {}, {kTileSize, kTileSize});
    // The locked look is the base; the open face covers it unless the level is locked.
    root->AddComponent<eng::ui::Image>()->SetSprite(TileSprite(art::TileState::Locked));
    auto* button = root->AddComponent<eng::ui::Button>();
    auto* tile = root->AddComponent<LevelTileUI>();
    button->onClick.AddPersistentListener([tile] { tile->OnPointerClick(); });

    tile->_fillImg = Face("Face", root, art::TileState::Open);
    auto* done = Face("Completed", root, art::TileState::Completed)->gameObject();
    tile->_checkMark = Badge("Check", done, art::GlyphKind::Check);
    tile->_completeMark = done;
    auto* number = Label(root, "", 76, eng::Color::White(), 5);
    // The face is raised over the tile's lower edge: the number sits on the face, a little
    // higher so the stars fit under it.
    number->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0,
                                                                 LevelTileUI::kNumberBottom);
    number->SetWrap(false);
    tile->_txt = number;
    auto* global =
        LabelAt("Global", root, "", 26, ToUi(art::ui::kCream), {0.5f, 0}, {0, 80}, {190, 34}, 3);
    global->SetWrap(false);
    global->gameObject()->SetActive(false);
    tile->_globalTxt = global;
    // Where a won tile shows its stars, clear of the number however many digits it has.
    auto* lock =
        Picture("Lock", root, GlyphSprite(art::GlyphKind::Lock, 84), {0.5f, 0}, {0, 36}, {56, 56});
    lock->SetRaycastTarget(false);
    tile->_lockMark = lock->gameObject();
    for (int i = 0; i < 3; ++i) {
        auto* star =
            Picture("Star" + std::to_string(i), root, GlyphSprite(art::GlyphKind::Star, 52),
                    {0.5f, 0}, {float(i - 1) * 48, 40}, {50, 50});
        star->SetRaycastTarget(false);
        star->gameObject()->SetActive(false);
        tile->_stars.emplace_back(star);
    }
    // White in the ink outline of the number: grey on the green face could not be read.
    auto* skipped = LabelAt("Skipped", root, "SKIPPED", 30, eng::Color::White(), {0.5f, 0}, {0, 40},
                            {170, 44}, 3);
    skipped->gameObject()->SetActive(false);
    tile->_skippedMark = skipped->gameObject();
    tile->_lockedClip = SoundClip(sfx::SoundKind::Locked);
    return root;
}

LevelsPanel* BuildLevelsPanel(eng::GameObject* canvas) {
    // Below the top bar, down to the bottom of the screen.
    auto* panel =
        PanelFrame<LevelsPanel>(canvas, "LevelsPanel", kGridFrame, {0, -100}, "SELECT LEVEL", true);
    eng::GameObject* frame = panel->gameObject();

    auto* view = Fill("Viewport", frame);
    view->GetComponent<RectTransform>()->Stretch(30, kFrameHeader + 14, 40, 50);
    // See-through, but it catches the drags that start between tiles.
    view->AddComponent<eng::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();

    auto* content = eng::ui::CreateUiObject("Content", view);
    auto* grid = content->AddComponent<eng::ui::GridLayoutGroup>();
    grid->SetCellSize({kTileSize, kTileSize});
    grid->SetSpacing({kTileGap, kTileGap});
    grid->SetColumnCount(kGridColumns);
    // The gap above the first row as well, so that a row scrolled to the top shows none of
    // the row before it.
    grid->SetPadding({.top = kTileGap, .bottom = 40});
    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
    grid->SetFitContentHeight(true);
    scroll->SetContent(content->GetComponent<RectTransform>());

    panel->_content = grid;
    panel->_levelTileUIPrefab = &MakeLevelTile;

    // A wide window gets a wider frame with more tiles a row; the height stays.
    frame->GetComponent<ShapeLayout>()->apply = [frame, grid](int w, int h) {
        const WideLayout::Grid g =
            WideLayout::GridFor(w, h, kTileSize, kTileGap, kGridFrame.x - kGridInner, kGridFrame.x);
        frame->GetComponent<RectTransform>()->SetSizeDelta({g.frameWidth, kGridFrame.y});
        grid->SetColumnCount(g.columns);
    };
    return panel;
}

MainMenu::GameModePanel* BuildGameModePanel(eng::GameObject* canvas) {
    auto* panel = PanelFrame<MainMenu::GameModePanel>(canvas, "GameModePanel", {820, 1060},
                                                      {0, -40}, "GAME MODE");
    eng::GameObject* frame = panel->gameObject();
    struct Choice {
        const char* caption;
        art::ButtonColor color;
        GameMode mode;
    };
    const Choice choices[] = {{"EASY", art::ButtonColor::Green, GameMode::Easy},
                              {"NORMAL", art::ButtonColor::Blue, GameMode::Normal},
                              {"HARD", art::ButtonColor::Orange, GameMode::Hard},
                              {"EXPERT", art::ButtonColor::Red, GameMode::Expert}};
    float y = 230;
    for (const Choice& c : choices) {
        const std::string name = std::string(c.caption) + "Button";
        PillButton(name, frame, c.color, c.caption, {0.5f, 0.5f}, {0, y}, {560, 160})
            ->onClick.AddPersistentListener(
                [panel, mode = int(c.mode)] { panel->OnClickButton(mode); });
        y -= 190;
    }
    return panel;
}

}  // namespace MenuScene
