#include "game/scenes/MenuScene.h"

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Ball.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/menus/BoardCodeEntry.h"
#include "game/menus/CodeEntryPanel.h"
#include "game/menus/GameModePanel.h"
#include "game/menus/LevelsPanel.h"
#include "game/menus/MakerPanel.h"
#include "game/menus/MenuPanel.h"
#include "game/menus/UIManager.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/CodeEntryScreen.h"
#include "game/scenes/DailyPanels.h"
#include "game/scenes/MakerScreen.h"
#include "game/scenes/NetworkObjects.h"
#include "game/scenes/ShopScreen.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WideLayout.h"
#include "game/ui/FillScreen.h"
#include "game/ui/ShapeLayout.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/StoreLinks.h"

namespace MenuScene {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

constexpr int kHeroBall = 78;

/// The title's picture: four tubes, each sorted into one colour, the last still waiting for
/// its top ball, which hovers above it.
void Hero(eng::GameObject* parent) {
    const art::TubeSize ts = art::TubeSizeForBall(kHeroBall);
    const art::TubeLayout lay = art::TubeLayoutFor(ts.width, ts.height);
    const int look = ResourceManager::Container();
    const std::string key = std::to_string(look) + "/" + std::to_string(ts.width);
    auto tube = ScalableSprite("menu/tube/" + key, ts.width, ts.height,
                               [look](int w, int h) { return art::Tube(look, w, h); });
    auto gloss = ScalableSprite("menu/gloss/" + key, ts.width, ts.height,
                                [look](int w, int h) { return art::TubeGloss(look, w, h); });
    // The tubes stand on the hero's lower edge, a little above the middle of the screen.
    const float heroHeight = float(ts.height) + 120;
    auto* hero = Node("Hero", parent, {0.5f, 0.5f}, {0, 50 + heroHeight / 2}, {900, heroHeight});
    const int colours[] = {1, 4, 7, 10};
    const float w = float(ts.width), h = float(ts.height);
    for (int t = 0; t < 4; ++t) {
        const float x = (float(t) - 1.5f) * 190;
        auto* holder = Picture("Tube", hero, tube, {0.5f, 0}, {x, h / 2}, {w, h});
        holder->SetRaycastTarget(false);
        const int colour = colours[t];
        auto ball = ScalableSprite("menu/ball/" + std::to_string(colour), kHeroBall, kHeroBall,
                                   [colour](int pw, int) { return art::Ball(colour, pw); });
        const int balls = t == 3 ? 3 : 4;
        for (int s = 0; s < balls; ++s) {
            // Slots count from the bottom; the art measures from the tube's top edge.
            const float y = h / 2 - art::TubeSlotY(lay, s);
            Picture("Ball", holder->gameObject(), ball, {0.5f, 0.5f}, {lay.centerX - w / 2, y},
                    {float(kHeroBall), float(kHeroBall)})
                ->SetRaycastTarget(false);
        }
        if (t == 3)
            Picture("Lifted", hero, ball, {0.5f, 0}, {x, h + 40},
                    {float(kHeroBall), float(kHeroBall)})
                ->SetRaycastTarget(false);
        Picture("Gloss", holder->gameObject(), gloss, {0.5f, 0.5f}, {}, {w, h})
            ->SetRaycastTarget(false);
    }
}

/// A round button with its caption under it.
eng::ui::Button* LinkButton(eng::GameObject* parent, const std::string& name, art::ButtonColor c,
                            art::GlyphKind glyph, const std::string& caption, float x) {
    auto* b = RoundButton(name, parent, c, GlyphSprite(glyph, 120), {0.5f, 0}, {x, 250}, 150);
    // One line, so that five captions side by side keep apart.
    LabelAt("Caption", b->gameObject(), caption, 38, eng::Color::White(), {0.5f, 0}, {0, -34},
            {200, 60}, 3)
        ->SetWrap(false);
    return b;
}

/// Where a part of the menu stands in the portrait column, and on which side of a wide
/// window it goes.
struct Placed {
    std::string name;
    Vec2 at;
    bool left;
};

/// The menu for the window's shape: the portrait column as built, or in a wide window the
/// title and its tubes on the left and the buttons on the right.
void PlaceMenu(eng::GameObject* root, const std::vector<Placed>& parts, int w, int h) {
    const WideLayout::MenuColumns c = WideLayout::MenuColumnsFor(w, h);
    for (const Placed& p : parts) {
        eng::GameObject* go = root->Find(p.name);
        if (!go) continue;
        Vec2 at = p.at;
        const bool hero = p.name == "Hero";
        if (c.wide && hero)
            at = {c.leftX, c.heroY};
        else if (c.wide)
            at = p.left ? Vec2{p.at.x + c.leftX, p.at.y + c.leftLift}
                        : Vec2{p.at.x + c.rightX, p.at.y + c.rightLift};
        go->GetComponent<RectTransform>()->SetAnchoredPosition(at);
        if (hero) go->transform().SetLocalScale({c.heroScale, c.heroScale, 1});
    }
}

/// The round buttons shown share the bottom row evenly, in this order.
void SpreadLinkButtons(eng::GameObject* root) {
    std::vector<RectTransform*> shown;
    for (const char* name :
         {"RateButton", "CodeButton", "ShopButton", "MakerButton", "MoreGamesButton"})
        if (eng::GameObject* b = root->Find(name); b && b->ActiveSelf())
            shown.push_back(b->GetComponent<RectTransform>());
    const float step = shown.size() > 3 ? 210.f : 300.f;
    float x = -step * float(shown.size() - 1) / 2;
    for (RectTransform* rect : shown) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        x += step;
    }
}

MainMenu::MenuPanel* BuildMenuPanel(eng::GameObject* canvas) {
    auto* root = Fill("MenuPanel", canvas);
    auto* menu = root->AddComponent<MainMenu::MenuPanel>();

    LabelAt("Title", root, "TUBE SORT", 150, eng::Color::White(), {0.5f, 1}, {0, -330}, {1060, 200},
            10)
        ->SetWrap(false);
    LabelAt("Subtitle", root, "SORT THE BALLS BY COLOUR", 44, ToUi(art::ui::kCream), {0.5f, 1},
            {0, -445}, {1000, 70}, 3);
    Hero(root);

    const int next = ResourceManager::GetCompletedLevel() + 1;
    auto* play = PillButton("PlayButton", root, art::ButtonColor::Green, "PLAY", {0.5f, 0.5f},
                            {0, -110}, {640, 230});
    // The caption moves up to make room for the level it starts.
    play->gameObject()->Find("Label")->GetComponent<RectTransform>()->Stretch(0, 0, 0, 80);
    LabelAt("Level", play->gameObject(), "LEVEL " + std::to_string(next), 46, ToUi(art::ui::kCream),
            {0.5f, 0.5f}, {0, -48}, {600, 60}, 3);
    play->onClick.AddPersistentListener([menu] { menu->OnClickFastPlay(); });

    // LEVELS and MODES share a row, as wide as PLAY, so that DAILY gets one of its own.
    PillButton("LevelsButton", root, art::ButtonColor::Blue, "LEVELS", {0.5f, 0.5f}, {-165, -325},
               {310, 150})
        ->onClick.AddPersistentListener([menu] { menu->OnClickPlay(); });
    // The mode choice is opened here and wired in Build, once it exists.
    PillButton("ModesButton", root, art::ButtonColor::Purple, "MODES", {0.5f, 0.5f}, {165, -325},
               {310, 150});
    DailyPanels::BuildMenuButton(root);
    // A board code pasted (Ctrl+V) or handed over at the start; its message line sits low on
    // the menu, clear of the buttons.
    auto* codes = root->AddComponent<MainMenu::BoardCodeEntry>();
    codes->messageText = LabelAt("CodeMessage", root, "", 40, ToUi(art::ui::kCream), {0.5f, 0},
                                 {0, 330}, {1000, 110}, 3);
    codes->messageText->gameObject()->SetActive(false);

    auto* rate = LinkButton(root, "RateButton", art::ButtonColor::Orange, art::GlyphKind::Star,
                            "RATE US", -300);
    rate->onClick.AddPersistentListener([menu] { menu->RateUS(); });
    auto* more = LinkButton(root, "MoreGamesButton", art::ButtonColor::Blue, art::GlyphKind::Play,
                            "MORE GAMES", 300);
    more->onClick.AddPersistentListener([menu] { menu->Moregames(); });
    // Both lead to store pages; a build without a store listing has nowhere to send them.
    if (!StoreLinks::HasStorePage()) {
        rate->gameObject()->SetActive(false);
        more->gameObject()->SetActive(false);
    }
    // Opened in Build, once the shop exists.
    LinkButton(root, "ShopButton", art::ButtonColor::Green, art::GlyphKind::Bag, "SHOP", 0);
    // Opened in Build, once their panels exist.
    LinkButton(root, "CodeButton", art::ButtonColor::Purple, art::GlyphKind::Check, "CODE", 0);
    LinkButton(root, "MakerButton", art::ButtonColor::Orange, art::GlyphKind::Sparkle, "MAKER", 0);
    SpreadLinkButtons(root);

    std::vector<Placed> parts;
    for (const char* name : {"Title", "Subtitle", "Hero"})
        parts.push_back(
            {name, root->Find(name)->GetComponent<RectTransform>()->AnchoredPosition(), true});
    for (const char* name :
         {"PlayButton", "LevelsButton", "ModesButton", "DailyButton", "CodeMessage", "RateButton",
          "MoreGamesButton", "ShopButton", "CodeButton", "MakerButton"})
        parts.push_back(
            {name, root->Find(name)->GetComponent<RectTransform>()->AnchoredPosition(), false});
    root->AddComponent<ShapeLayout>()->apply = [root, parts](int w, int h) {
        PlaceMenu(root, parts, w, h);
    };
    return menu;
}

/// The back button of the top bar (which has played the click) closes the shop or the panel
/// on top. Leaving the shop, the title's tubes put on the skin chosen there.
void CloseTopPanel(LevelsPanel* levels, MainMenu::GameModePanel* modes, Shop::ivShop* shop,
                   eng::GameObject* menuRoot) {
    if (shop->gameObject()->ActiveSelf()) {
        shop->gameObject()->SetActive(false);
        if (eng::GameObject* old = menuRoot->Find("Hero")) eng::DestroyImmediate(old);
        Hero(menuRoot);
        if (auto* shape = menuRoot->GetComponent<ShapeLayout>()) shape->Refresh();
        return;
    }
    for (ShowHidable* panel : {static_cast<ShowHidable*>(levels), static_cast<ShowHidable*>(modes)})
        if (panel->CurrentShowState() == ShowState::Show) {
            panel->Hide(true);
            return;
        }
}

}  // namespace

void Build() {
    auto* canvasObject = eng::GameObject::Create("MenuCanvas");
    canvasObject->AddComponent<eng::ui::Canvas>()->SetFitReference(true);

    auto* bg = Fill("Background", canvasObject)->AddComponent<eng::ui::Image>();
    // Set now as well, so that the first frame already shows it.
    bg->SetSprite(SharedUIManager::GetBackground());
    bg->gameObject()->AddComponent<FillScreen>()->isImage = true;

    BuildMenuPanel(canvasObject);
    MainMenu::GameModePanel* modes = BuildGameModePanel(canvasObject);
    LevelsPanel* levels = BuildLevelsPanel(canvasObject);
    canvasObject->Find("MenuPanel/ModesButton")
        ->GetComponent<eng::ui::Button>()
        ->onClick.AddPersistentListener([modes] {
            SharedUIManager::OnClickSound();
            if (!modes->Showing()) modes->Show(true);
        });

    // The grid brings the top bar's back button along while it is open.
    if (TopbarPanel* bar = SharedPanels::topBar())
        if (eng::GameObject* back = bar->backButton.Get()) levels->dependObjects.push_back(back);

    Shop::ivShop* shop = ShopScreen::Build(canvasObject);
    canvasObject->Find("MenuPanel/ShopButton")
        ->GetComponent<eng::ui::Button>()
        ->onClick.AddPersistentListener([shop] {
            SharedUIManager::OnClickSound();
            shop->gameObject()->SetActive(true);
        });

    MainMenu::CodeEntryPanel* codeEntry = CodeEntryScreen::Build(canvasObject);
    canvasObject->Find("MenuPanel/CodeButton")
        ->GetComponent<eng::ui::Button>()
        ->onClick.AddPersistentListener([codeEntry] {
            SharedUIManager::OnClickSound();
            if (!codeEntry->Showing()) codeEntry->Show(true);
        });

    const MakerScreen::Panels maker = MakerScreen::Build(canvasObject);
    canvasObject->Find("MenuPanel/MakerButton")
        ->GetComponent<eng::ui::Button>()
        ->onClick.AddPersistentListener([panel = maker.maker] {
            SharedUIManager::OnClickSound();
            if (!panel->Showing()) panel->Show(true);
        });

    auto* ui = canvasObject->AddComponent<MainMenu::UIManager>();
    ui->_levelsPanel = levels;
    ui->BackButton.push_back([levels, modes, shop, menuRoot = canvasObject->Find("MenuPanel")] {
        CloseTopPanel(levels, modes, shop, menuRoot);
    });

    NetworkObjects::AddGuardIfRequired();

    // The data-use question comes first, over the menu, until it has been answered once.
    if (!PrefManager::Get(keys::ConsentAnswered))
        if (ConsentPanel* consent = SharedPanels::ConsentPanel(); consent && !consent->Showing())
            consent->Show(true);
}

}  // namespace MenuScene
