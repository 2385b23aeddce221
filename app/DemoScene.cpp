/*
 * Builds the demo scene in one pass: camera, backdrop, board, two canvases and the level-complete
 * panel, then wires them together with callbacks. Buttons and the board reach the panel through
 * DemoPanel, whose onShown starts the win sound and the confetti. The slow art and sounds are made
 * on worker threads and collected near the end of BuildDemo, so widgets are wired to an audio
 * source that gets its clip later. The counters, level number and reward are fixed texts, with no
 * game state behind them.
 */
#include "app/DemoScene.h"

#include <future>
#include <string>
#include <vector>

#include "app/DemoBoard.h"
#include "app/DemoPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/Background.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/art/Widgets.h"
#include "game/audio/Sounds.h"
#include "game/scenes/UiKit.h"

namespace demo {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;

// The game's own UI helpers build the demo's widgets too.
using UiKit::Label;
using UiKit::Node;
using UiKit::Picture;
constexpr auto Ui = UiKit::ToUi;
constexpr auto Pic = UiKit::ToSprite;

// Synthesises one sound from scratch; BuildDemo calls it on a worker thread.
eng::AudioClipPtr Clip(sfx::SoundKind k) {
    return eng::AudioClip::Create(sfx::SoundName(k), sfx::Sound(k));
}

eng::ui::Button* PillButton(const std::string& name, eng::GameObject* parent,
                            art::ButtonColor color, const std::string& caption, Vec2 anchor,
                            Vec2 pos, Vec2 size, eng::AudioSource* click) {
    // The picture is painted at the widget's own size, so a 560 by 150 button gets a 560 by 150
    // image.
    auto* img =
        Picture(name, parent, Pic(art::Button(color, int(size.x), int(size.y))), anchor, pos, size);
    auto* b = img->gameObject()->AddComponent<eng::ui::Button>();
    auto* label = Label(img->gameObject(), caption, size.y * 0.36f, eng::Color::White(), 4);
    // The face is the upper part of the pill picture: lift the caption onto it.
    label->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, size.y * 0.12f);
    // Only the click sound is attached here; callers add their action as a further listener. The
    // lambda keeps the raw source pointer, so the source must live as long as the button.
    b->onClick.AddPersistentListener([click] { click->Play(); });
    return b;
}

eng::ui::Button* RoundButton(const std::string& name, eng::GameObject* parent,
                             art::ButtonColor color, eng::SpritePtr icon, Vec2 anchor, Vec2 pos,
                             float size, eng::AudioSource* click) {
    auto* img =
        Picture(name, parent, Pic(art::RoundButton(color, int(size))), anchor, pos, {size, size});
    // The icon takes 62 percent of the button and sits slightly above its centre: 4 percent of the
    // size, about 5 units on the 132-unit pause button.
    Picture("Icon", img->gameObject(), std::move(icon), {0.5f, 0.5f}, {0, size * 0.04f},
            {size * 0.62f, size * 0.62f});
    auto* b = img->gameObject()->AddComponent<eng::ui::Button>();
    b->onClick.AddPersistentListener([click] { click->Play(); });
    return b;
}

/// A counter of the top bar: a dark rounded pill with an icon on its left.
void Counter(eng::GameObject* bar, const std::string& name, eng::SpritePtr icon,
             const std::string& value, Vec2 anchor, Vec2 pos) {
    auto* pill = Picture(name, bar, Pic(art::Button(art::ButtonColor::Purple, 300, 104)), anchor,
                         pos, {300, 104});
    pill->SetColor({0.75f, 0.75f, 0.85f, 0.95f});
    Picture("Icon", pill->gameObject(), std::move(icon), {0, 0.5f}, {20, 4}, {116, 116});
    auto* t = Label(pill->gameObject(), value, 50, eng::Color::White(), 3);
    // The left inset moves the value clear of the icon, and the bottom inset of 12 lifts it onto
    // the pill's face.
    t->gameObject()->GetComponent<RectTransform>()->Stretch(70, 0, 0, 12);
}

void BuildTopBar(eng::GameObject* root, eng::AudioSource* click, DemoPanel* panel) {
    auto* bar = Node("TopBar", root, {0.5f, 1}, {0, -120}, {1080, 200});
    Counter(bar, "Coins", Pic(art::Glyph(art::GlyphKind::Coin, 116)), "1,250", {0, 0.5f}, {230, 0});
    Counter(bar, "Hearts", Pic(art::Glyph(art::GlyphKind::Heart, 116)), "5", {1, 0.5f}, {-230, 0});
    auto* pause =
        RoundButton("Pause", bar, art::ButtonColor::Blue,
                    Pic(art::Glyph(art::GlyphKind::Pause, 120)), {0.5f, 0.5f}, {0, 0}, 132, click);
    // Pausing opens the same level-complete panel, so the panel must be built before the top bar.
    pause->onClick.AddPersistentListener([panel] { panel->Show(); });
    auto* title = Node("Title", root, {0.5f, 1}, {0, -280}, {900, 120});
    Label(title, "LEVEL 12", 84, eng::Color::White(), 6);
}

// The three arrays run in parallel, one entry per button. These buttons have no action beyond the
// click sound.
void BuildBoosters(eng::GameObject* root, eng::AudioSource* click) {
    auto* row = Node("Boosters", root, {0.5f, 0}, {0, 170}, {900, 200});
    const art::IconKind icons[3] = {art::IconKind::Undo, art::IconKind::ExtraTube,
                                    art::IconKind::Reset};
    const art::ButtonColor colors[3] = {art::ButtonColor::Green, art::ButtonColor::Blue,
                                        art::ButtonColor::Orange};
    const char* counts[3] = {"2", "+", "+"};
    for (int i = 0; i < 3; ++i) {
        // Offsets from the middle of the row are -280, 0 and 280, and the names run from Booster1
        // to Booster3.
        auto* b = RoundButton(std::string("Booster") + char('1' + i), row, colors[i],
                              Pic(art::Icon(icons[i], 160)), {0.5f, 0.5f}, {float(i - 1) * 280, 0},
                              170, click);
        auto* badge =
            Picture("Badge", b->gameObject(), Pic(art::RoundButton(art::ButtonColor::Red, 72)),
                    {1, 1}, {-14, -14}, {72, 72});
        Label(badge->gameObject(), counts[i], 40, eng::Color::White(), 2)
            ->gameObject()
            ->GetComponent<RectTransform>()
            ->Stretch(0, 0, 0, 8);
    }
}

// Builds the dimmer, the panel and its controller, and returns the controller with the panel
// closed.
DemoPanel* BuildPanel(eng::GameObject* root, eng::AudioSource* click) {
    auto* dimmer = eng::ui::CreateUiObject("Dimmer", root);
    dimmer->GetComponent<RectTransform>()->Stretch();
    dimmer->AddComponent<eng::ui::Image>()->SetColor({0.05f, 0.03f, 0.15f, 0.62f});

    art::NineSlice frame = art::PanelFrame(48, 130);
    // Only the image is moved out of frame; its four margins are still valid and become the
    // borders that keep the corners unstretched when the frame is sized to 860 by 960.
    auto sprite = eng::Sprite::Create(
        std::move(frame.image),
        {.border = {float(frame.left), float(frame.top), float(frame.right), float(frame.bottom)}});
    auto* panel = Node("Panel", root, {0.5f, 0.5f}, {0, 60}, {860, 960});
    auto* body = panel->AddComponent<eng::ui::Image>();
    body->SetSprite(sprite);
    body->SetType(eng::ui::ImageType::Sliced);
    auto* header = Node("Header", panel, {0.5f, 1}, {0, -75}, {800, 110});
    Label(header, "LEVEL COMPLETE!", 62, eng::Color::White(), 5);

    auto* stars = Node("Stars", panel, {0.5f, 1}, {0, -290}, {640, 200});
    auto* row = stars->AddComponent<eng::ui::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    auto star = Pic(art::Glyph(art::GlyphKind::Star, 200));
    for (int i = 0; i < 3; ++i) {
        // The layout group places the stars, so the position stays empty. The middle one is
        // larger: 160 + 10 + 200 + 10 + 160 makes 540, within the row's 640.
        auto* s = Picture("Star", stars, star, {0.5f, 0.5f}, {},
                          {i == 1 ? 200.f : 160.f, i == 1 ? 200.f : 160.f});
        (void)s;
    }
    auto* msg = Node("Message", panel, {0.5f, 1}, {0, -440}, {720, 100});
    Label(msg, "Well sorted!", 54, Ui(art::ui::kInk));
    auto* reward = Node("Reward", panel, {0.5f, 1}, {0, -555}, {420, 130});
    Picture("Coin", reward, Pic(art::Glyph(art::GlyphKind::Coin, 120)), {0, 0.5f}, {70, 0},
            {120, 120});
    Label(reward, "+20", 76, Ui(art::ui::kGoldDark))
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(120, 0, 0, 0);

    // The controller sits on an object of its own, because the panel is inactive while closed and
    // the controller has to go on working then.
    auto* controller = eng::GameObject::Create("PanelController")->AddComponent<DemoPanel>();
    auto* cont = PillButton("Continue", panel, art::ButtonColor::Green, "CONTINUE", {0.5f, 0},
                            {0, 250}, {560, 150}, click);
    cont->onClick.AddPersistentListener([controller] { controller->Hide(); });
    auto* video = PillButton("Double", panel, art::ButtonColor::Orange, "   x2", {0.5f, 0},
                             {0, 100}, {400, 120}, click);
    Picture("Video", video->gameObject(), Pic(art::Icon(art::IconKind::Video, 110)), {0, 0.5f},
            {95, 8}, {100, 100});
    // Closes the panel just as Continue does; nothing is doubled.
    video->onClick.AddPersistentListener([controller] { controller->Hide(); });

    AddShowHideStates(*panel->AddComponent<eng::Animator>());
    // Comes after the animator and all the children, since Setup switches the finished panel and
    // the dimmer off.
    controller->Setup(panel, dimmer);
    return controller;
}

eng::ParticleBurst* Confetti() {
    auto* go = eng::GameObject::Create("Confetti");
    go->transform().SetPosition({0, 6.5f, 0});
    auto* b = go->AddComponent<eng::ParticleBurst>();
    auto& s = b->settings;
    s.count = 90;
    s.speedMin = 4;
    s.speedMax = 10;
    s.directionDegrees = 90;
    s.spreadDegrees = 150;
    s.gravity = -9;
    s.drag = 0.35f;
    s.lifetimeMin = 1.6f;
    s.lifetimeMax = 2.6f;
    s.sizeMin = 0.22f;
    s.sizeMax = 0.34f;
    s.endSize = 0.8f;
    s.aspect = 0.55f;
    s.spinMax = 540;
    // Far above the orders used by the board (10 and 20) and the panel's canvas (10).
    s.sortingOrder = 500;
    s.colors = {Ui(art::ui::kGold), Ui(art::ui::kHeart),  Ui(art::ui::kGreen),
                Ui(art::ui::kBlue), Ui(art::ui::kPurple), Ui(art::ui::kOrange)};
    return b;
}

void BuildDemo() {
    auto* camObj = eng::GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    // Half the visible height: 2 x 9.6 gives the 19.2 units that the board's positions and the
    // backdrop are laid out for.
    cam->SetOrthographicSize(9.6f);
    cam->SetBackgroundColor(eng::Color::FromBytes(40, 30, 80));

    // The backdrop and the sounds are the slowest pieces to make: they are drawn and
    // synthesised on other threads while the board and the panels are put together here.
    int bgW = std::max(1, eng::Screen::Width()), bgH = std::max(1, eng::Screen::Height());
    // The size is captured by value, so the worker reads no engine state while the main thread
    // goes on building.
    auto background =
        std::async(std::launch::async, [bgW, bgH] { return art::Background(0, bgW, bgH); });
    auto sounds = std::async(std::launch::async, [] {
        std::vector<eng::AudioClipPtr> clips;
        // Clips are added in the order of the enum's values, which lets the lookup below index
        // them by kind.
        for (int k = 0; k < sfx::kSoundKindCount; ++k) clips.push_back(Clip(sfx::SoundKind(k)));
        return clips;
    });
    auto* bg = eng::GameObject::Create("Background")->AddComponent<eng::SpriteRenderer>();
    bg->SetSize(Vec2{10.8f, 19.2f});
    bg->SetSortingOrder(-100);

    auto* board = eng::GameObject::Create("Board")->AddComponent<DemoBoard>();
    auto* sound = eng::GameObject::Create("UiSound")->AddComponent<eng::AudioSource>();
    sound->SetVolume(0.7f);

    auto* confetti = Confetti();
    auto* hud = eng::GameObject::Create("HudCanvas");
    hud->AddComponent<eng::ui::Canvas>();
    auto* overlay = eng::GameObject::Create("PanelCanvas");
    // A higher order than the HUD canvas is given, so the panel and its dimmer cover the top bar
    // and the boosters.
    overlay->AddComponent<eng::ui::Canvas>()->SetSortingOrder(10);
    // Ten holders make two rows of five. Each id from 0 to 7 appears exactly four times; with any
    // other count a colour could not fill a holder and onSolved would never fire. The two empty
    // holders give room to move.
    board->Build({{0, 1, 2, 3},
                  {3, 2, 1, 0},
                  {4, 5, 4, 5},
                  {6, 7, 6, 7},
                  {0, 1, 2, 3},
                  {5, 4, 7, 6},
                  {3, 2, 1, 0},
                  {6, 7, 4, 5},
                  {},
                  {}},
                 1);
    DemoPanel* panel = BuildPanel(overlay, sound);
    BuildTopBar(hud, sound, panel);
    BuildBoosters(hud, sound);
    // Waits for the painter if it is still busy. Pixels per unit follow the screen height, so the
    // picture is 19.2 units tall at any resolution: 1920 pixels give 100, 960 give 50.
    bg->SetSprite(eng::Sprite::Create(background.get(), {.pixelsPerUnit = float(bgH) / 19.2f}));
    auto clips = sounds.get();
    auto clip = [&](sfx::SoundKind k) { return clips[std::size_t(k)]; };
    board->SetSounds(
        {clip(sfx::SoundKind::Pop), clip(sfx::SoundKind::Put), clip(sfx::SoundKind::Complete)});
    // The buttons were wired to the source, not to a clip, so setting it this late still reaches
    // all of them.
    sound->SetClip(clip(sfx::SoundKind::Click));
    eng::AudioClipPtr win = clip(sfx::SoundKind::Win);
    // Captures the clip pointer by value, because the clips vector and the lookup lambda end with
    // this function while the callback lives on. It runs on each opening, including one from the
    // pause button.
    panel->onShown = [win, confetti] {
        eng::Audio::PlayClipAtPoint(win, {0, 0, 0}, 0.9f);
        confetti->Play();
    };
    board->onSolved = [panel] { panel->Show(); };
    // The panel opens shortly after the start, the way the level-complete panel arrives.
    panel->StartCoroutine([](eng::Handle<DemoPanel> p) -> eng::Routine {
        // The handle arrives as a parameter, which the coroutine keeps across the wait; a capture
        // would be lost with the temporary lambda. The test after the wait covers a panel that has
        // gone in the meantime.
        co_await eng::WaitSeconds{0.3};
        if (p) p->Show();
    }(panel));
}

}  // namespace

// Hands over the builder itself without calling it, so registering creates no objects.
void RegisterDemoScene() {
    eng::SceneManager::Register("Demo", BuildDemo);
}

}  // namespace demo
