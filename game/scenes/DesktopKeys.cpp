#include "game/scenes/DesktopKeys.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/art/Glyphs.h"
#include "game/art/Palette.h"
#include "game/board/HolderLayout.h"
#include "game/board/LevelManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/flow/UIManager.h"
#include "game/menus/GameModePanel.h"
#include "game/menus/LevelsPanel.h"
#include "game/menus/MadeBoardsPanel.h"
#include "game/menus/MakerPanel.h"
#include "game/menus/UIManager.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TutorialPanel.h"
#include "game/panels/WayShowPanel.h"
#include "game/ui/DialogBox.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"

namespace {

using eng::Input;
using eng::KeyCode;

bool Open(const ShowHidable* panel) {
    return panel && panel->Showing();
}

/// Taps `button` as the pointer would: only one that is shown and can be tapped. True when
/// it was such a button.
bool Press(eng::ui::Button* button) {
    if (!button || !button->Enabled() || !button->gameObject()->ActiveInHierarchy() ||
        !button->IsInteractable())
        return false;
    button->Click();
    return true;
}

/// Taps the button at `path` under `root`, as above.
bool Press(eng::GameObject* root, const char* path) {
    eng::GameObject* go = root ? root->Find(path) : nullptr;
    return Press(go ? go->GetComponent<eng::ui::Button>() : nullptr);
}

/// The dialog on top (the newest: later siblings are drawn over earlier ones), or null.
DialogBox* TopDialog() {
    AdsManager* ads = AdsManager::Instance();
    eng::GameObject* canvas = ads ? ads->Canvas_() : nullptr;
    if (!canvas) return nullptr;
    std::vector<DialogBox*> dialogs;
    canvas->GetComponentsInChildren(dialogs);
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (!(*it)->gameObject()->IsDestroying()) return *it;
    return nullptr;
}

bool Shown(const eng::Handle<eng::ui::Button>& button) {
    return button && button->gameObject()->ActiveInHierarchy();
}

/// Esc is the dialog's "no" (or closes a dialog with one button); Space or Enter presses its
/// main button. A dialog spends nothing; the rate-us request's main button opens the store
/// page, which only the player's choice of that button may do, so Esc never reaches it.
void DialogKeys(DialogBox& dialog, bool back, bool confirm) {
    eng::ui::Button* button = nullptr;
    if (back) {
        if (Shown(dialog.negativeButton))
            button = dialog.negativeButton.Get();
        else if (dialog.gameObject()->Name() == DialogBox::kRateUsName)
            dialog.NegativeButtonCallBack();
        else
            button = dialog.positiveButton.Get();
    } else if (confirm) {
        button = dialog.positiveButton.Get();
    }
    Press(button);
}

eng::GameObject* Root(const char* name) {
    return eng::World::Current().Find(name);
}

/// The marker's picture: the play glyph, turned to point up at the tube over it.
const eng::SpritePtr& MarkerSprite() {
    static const eng::SpritePtr sprite = [] {
        const eng::Image right = art::Glyph(art::GlyphKind::Play, 72);
        eng::Image up(right.height, right.width);
        for (int y = 0; y < up.height; ++y)
            for (int x = 0; x < up.width; ++x) up.At(x, y) = right.At(up.height - 1 - y, x);
        return eng::Sprite::Create(std::make_shared<const eng::Image>(std::move(up)),
                                   {.pixelsPerUnit = 110, .pivot = {0.5f, 1}});
    }();
    return sprite;
}

/// Whether any key this component answers to went down this frame (Z of Ctrl+Z included).
bool AnyKeyDown() {
    static constexpr KeyCode kKeys[] = {KeyCode::Back,      KeyCode::Space,     KeyCode::Return,
                                        KeyCode::Backspace, KeyCode::Z,         KeyCode::Y,
                                        KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::LeftArrow,
                                        KeyCode::RightArrow};
    for (KeyCode k : kKeys)
        if (Input::GetKeyDown(k)) return true;
    for (int digit = 0; digit <= 9; ++digit)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha0) + digit))) return true;
    return false;
}

}  // namespace

void DesktopKeys::Update() {
    LevelManager* board = LevelManager::Instance();
    if (board != board_.Get()) {  // a new level: no marker yet
        board_ = board;
        cursor_ = -1;
        marker_ = nullptr;
    }
    // Keys typed into a text field are that field's.
    if (Input::Typing()) return;
    // Most frames press none of these keys: the panels are not looked through then, and a
    // marker only keeps under its tube (the board may have been laid out again).
    if (!AnyKeyDown()) {
        if (board && marker_ && board->CurrentState() == LevelManager::State::Playing &&
            eng::SceneManager::ActiveSceneName() == "Main")
            PlaceMarker(*board);
        return;
    }
    const bool back = Input::GetKeyDown(KeyCode::Back);
    const bool confirm = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
    // Nothing answers while the loading cover is over the screen.
    if (::LoadingPanel* cover = SharedPanels::LoadingPanel(); cover && cover->Showing()) return;
    if (PanelKeys(back, confirm)) return;
    if (board && eng::SceneManager::ActiveSceneName() == "Main") {
        BoardKeys(*board, back, confirm);
        return;
    }
    // The menu: Esc closes the level grid or the panel on top (MY BOARDS over the maker),
    // like the top bar's back button.
    if (back && !Press(Root("SharedUI"), "TopBarCanvas/TopBar/BackButton"))
        if (eng::GameObject* menu = Root("MenuCanvas")) {
            const ShowHidable* panels[] = {
                menu->GetComponentInChildren<MainMenu::MadeBoardsPanel>(),
                menu->GetComponentInChildren<MainMenu::MakerPanel>(),
                menu->GetComponentInChildren<MainMenu::GameModePanel>()};
            for (const ShowHidable* panel : panels)
                if (Open(panel)) {
                    Press(panel->gameObject(), "CloseButton");
                    return;
                }
        }
}

bool DesktopKeys::PanelKeys(bool back, bool confirm) {
    // A dialog is made over everything else of the pop-ups, so it is the panel on top.
    if (DialogBox* dialog = TopDialog()) {
        DialogKeys(*dialog, back, confirm);
        return true;
    }
    // Questions and offers wait for the pointer: a key must not answer or spend for the
    // player. They still hold the keys, so nothing under them reacts either.
    if (Open(SharedPanels::RatingPopUp()) || Open(SharedPanels::ConsentPanel()) ||
        Open(SharedUIManager::PopUpPanel()))
        return true;
    if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
        offer && offer->gameObject()->ActiveSelf()) {
        if (back) offer->Hide();
        return true;
    }
    if (::TutorialPanel* tutorial = SharedPanels::TutorialPanel(); Open(tutorial)) {
        if (back || confirm) Press(tutorial->gameObject(), "GotItButton");
        return true;
    }
    if (SettingPanel* settings = SharedPanels::settingPanel();
        settings && settings->gameObject()->ActiveSelf()) {
        if (back) settings->Show(false);
        return true;
    }
    if (::PausePanel* pause = SharedPanels::PausePanel(); Open(pause)) {
        if (back || confirm) Press(pause->gameObject(), "ResumeButton");
        return true;
    }
    // A way playing: Space pauses and plays on, Enter or the right arrow steps, Esc ends it.
    if (WayShowPanel* way = WayShowPanel::Instance(); way && way->Playing()) {
        eng::GameObject* controls = way->controls.Get();
        if (back)
            Press(controls, "DoneButton");
        else if (Input::GetKeyDown(KeyCode::Space))
            Press(controls, "PauseButton");
        else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::RightArrow))
            Press(controls, "StepButton");
        return true;
    }
    if (Game::UIManager* screen = Game::UIManager::Instance();
        screen && Open(screen->_levelCompletePanel.Get())) {
        if (confirm) Press(screen->_levelCompletePanel->gameObject(), "ContinueButton");
        return true;
    }
    return false;
}

void DesktopKeys::BoardKeys(LevelManager& board, bool back, bool confirm) {
    eng::GameObject* screen = Root("GameScreenCanvas");
    if (back) {
        Press(screen, "GamePlayPanel/MenuButton");
        return;
    }
    // Ctrl+Y and Ctrl+Shift+Z make again what Ctrl+Z took back.
    if (Input::GetKeyDownWithControl(KeyCode::Y) ||
        (Input::GetKeyDownWithControl(KeyCode::Z) && Input::GetKeyDownWithShift(KeyCode::Z))) {
        Press(screen, "GamePlayPanel/Boosters/RedoButton");
        return;
    }
    if (Input::GetKeyDownWithControl(KeyCode::Z) || Input::GetKeyDown(KeyCode::Backspace)) {
        Press(screen, "GamePlayPanel/Boosters/UndoButton");
        return;
    }
    if (board.CurrentState() != LevelManager::State::Playing) return;
    const auto& holders = board.Holders();
    for (int digit = 0; digit <= 9; ++digit)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha0) + digit))) {
            const int index = digit == 0 ? 9 : digit - 1;  // 0 is the tenth key of the row
            if (index >= int(holders.size())) return;
            cursor_ = index;
            board.OnClickHolder(holders[std::size_t(index)].Get());
            PlaceMarker(board);
            return;
        }
    const int dx = Input::GetKeyDown(KeyCode::RightArrow) - Input::GetKeyDown(KeyCode::LeftArrow);
    const int dy = Input::GetKeyDown(KeyCode::DownArrow) - Input::GetKeyDown(KeyCode::UpArrow);
    if (dx || dy) MoveCursor(board, dx, dy);
    if (confirm && cursor_ >= 0 && cursor_ < int(holders.size()))
        board.OnClickHolder(holders[std::size_t(cursor_)].Get());
    PlaceMarker(board);
}

void DesktopKeys::MoveCursor(LevelManager& board, int dx, int dy) {
    const int n = int(board.Holders().size());
    if (n == 0) return;
    if (cursor_ < 0 || cursor_ >= n) {
        // The first arrow shows the marker where the player is: the lifted tube, or the first.
        cursor_ = 0;
        for (int i = 0; i < n; ++i)
            if (board.Holders()[std::size_t(i)]->IsPending()) cursor_ = i;
        return;
    }
    // Two rows from five tubes on: the upper holds the larger half.
    const int upper = n > HolderLayout::kMaxSingleRow ? (n + 1) / 2 : n;
    const bool inUpper = cursor_ < upper;
    const int first = inUpper ? 0 : upper, last = inUpper ? upper - 1 : n - 1;
    int next = std::clamp(cursor_ + dx, first, last);
    if (dy > 0 && inUpper && upper < n) next = std::min(upper + (next - first), n - 1);
    if (dy < 0 && !inUpper) next = std::min(next - upper, upper - 1);
    cursor_ = next;
}

void DesktopKeys::PlaceMarker(LevelManager& board) {
    if (cursor_ < 0 || cursor_ >= int(board.Holders().size())) return;
    if (!marker_) {
        // A scene object: it goes with the level's scene.
        eng::GameObject* go = eng::GameObject::Create("KeyMarker");
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(MarkerSprite());
        r->SetSortingOrder(60);
        const art::Color c = art::ui::kCream;
        r->SetColor({c.r, c.g, c.b, 0.9f});
        marker_ = go;
    }
    // Under the tube's foot, pointing up at it.
    const Holder& h = *board.Holders()[std::size_t(cursor_)];
    const eng::Vec3 foot = h.transform().Position();
    const float scale = h.transform().LossyScale().y;
    marker_->transform().SetPosition({foot.x, foot.y - 0.3f * scale, 0});
    marker_->transform().SetLocalScale({scale, scale, 1});
}
