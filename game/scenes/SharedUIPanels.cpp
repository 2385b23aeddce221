// Pause, settings, how to play and the loading cover.
#include <string>

#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/Ball.h"
#include "game/art/Canvas.h"
#include "game/art/Palette.h"
#include "game/art/Tube.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/SoundButton.h"
#include "game/panels/TutorialPanel.h"
#include "game/scenes/PopUpWiring.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/UiKit.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/SharedUIManager.h"

namespace SharedUIParts {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

// Builds the pause, settings, how-to-play and loading panels out of nodes, labels and sprites
// painted in code. Each builder returns its panel component for the caller to register, and leaves
// the panel inactive. Pause and how-to-play get their frame and separate veil from AnimatedFrame,
// while settings and loading have a root of their own that fills the canvas. Button listeners
// capture the panel's pointer or look a panel up when tapped, and some links between panels are
// set by the caller after building.
constexpr int kSwitchPixels = 150;

/// The two pictures of a switch: a coloured button with the glyph while on, a grey one with
/// the "off" glyph while off.
std::array<eng::SpritePtr, 2> SwitchSprites(art::GlyphKind on, art::GlyphKind off) {
    // Whole-number arithmetic: 150 * 62 / 100 gives a glyph of 93 pixels.
    const int glyph = kSwitchPixels * 62 / 100;
    auto draw = [glyph](art::ButtonColor color, art::GlyphKind kind) {
        // The key joins colour and glyph, the two things that vary here, so each pairing has its
        // own name. The painter copies what it needs, since this function's locals may be gone
        // when it runs.
        return DeferredSprite(
            "switch/" + std::to_string(int(color)) + "/" + std::to_string(int(kind)), kSwitchPixels,
            kSwitchPixels, [=] {
                return Composite(art::RoundButton(color, kSwitchPixels), art::Glyph(kind, glyph),
                                 -kSwitchPixels / 25);
            });
    };
    // The order matters: the "on" picture first, the "off" picture second.
    return {draw(art::ButtonColor::Green, on), draw(art::ButtonColor::Grey, off)};
}

/// A sound, vibration or help switch with its name under it.
SoundButton* Switch(eng::GameObject* parent, SoundButton::Kind kind, Vec2 pos) {
    using Kind = SoundButton::Kind;
    // Both arrays are indexed by the number of the kind, so they must follow the order of
    // SoundButton::Kind, and a new kind needs an entry in each.
    const char* names[] = {"SoundButton", "VibrationButton", "HelpButton", "MusicButton"};
    const char* captions[] = {"SOUND", "VIBRATION", "HELP", "MUSIC"};
    auto* image = Picture(names[int(kind)], parent, nullptr, {0.5f, 0.5f}, pos,
                          {float(kSwitchPixels), float(kSwitchPixels)});
    image->gameObject()->AddComponent<eng::ui::Button>();
    auto* s = image->gameObject()->AddComponent<SoundButton>();
    s->kind = kind;
    // Vibration, help and music pass the same glyph twice, so only green or grey tells their
    // state. A kind not named here falls through to the sound pair.
    s->_soundEnableAndDisableSprites =
        kind == Kind::Vibration
            ? SwitchSprites(art::GlyphKind::Vibration, art::GlyphKind::Vibration)
        : kind == Kind::Help  ? SwitchSprites(art::GlyphKind::Sparkle, art::GlyphKind::Sparkle)
        : kind == Kind::Music ? SwitchSprites(art::GlyphKind::Music, art::GlyphKind::Music)
                              : SwitchSprites(art::GlyphKind::SoundOn, art::GlyphKind::SoundOff);
    LabelAt("Caption", image->gameObject(), captions[int(kind)], 34, ToUi(art::ui::kInk), {0.5f, 0},
            {0, -40}, {300, 60});
    return s;
}

/// A flat rounded bar of one colour, painted at the size it is shown.
eng::SpritePtr BarSprite(const std::string& key, art::Color color, int width, int height) {
    // The colour reaches the painter but not the key, so one key must stand for one colour. The
    // painter uses the size it is handed, not the one captured, so it can paint at another scale.
    return ScalableSprite("slider/" + key, width, height, [color](int w, int h) {
        art::Canvas c(w, h);
        const float r = float(h) / 2;
        c.Fill(
            [&](art::V2 p) {
                // The corner radius equals the half height, which makes the ends half circles; a
                // square size therefore gives a disc, as for the knob. The inset of 1 keeps the
                // edge inside the picture: a 540 by 34 bar has half sizes 269 and 16 with radius
                // 16.
                return art::sdf::RoundBox(p, {w / 2.f, r}, {w / 2.f - 1, r - 1}, r - 1);
            },
            c.Bounds(), color);
        return std::move(c).Take();
    });
}

/// A volume slider: the glyph of what it sets, then the track with its fill and knob. The
/// slider shows `value` and calls `set` with each new value.
eng::ui::Slider* VolumeSlider(const std::string& name, eng::GameObject* parent,
                              art::GlyphKind glyph, Vec2 pos, float value, void (*set)(float)) {
    // In the 700 wide row the glyph takes 0 to 80 and the track 130 to 670, as its centre lies 30
    // + 270 = 300 in from the right.
    constexpr float kTrackW = 540, kTrackH = 34, kKnob = 78;
    auto* row = Node(name, parent, {0.5f, 0.5f}, pos, {700, 110});
    auto* icon = Picture("Glyph", row, GlyphSprite(glyph, 80), {0, 0.5f}, {40, 0}, {80, 80});
    icon->SetRaycastTarget(false);
    icon->SetColor(ToUi(art::ui::kInk));  // the white glyph in ink on the light frame
    auto* track =
        Picture("Track", row, BarSprite("track", art::ui::kGrey, int(kTrackW), int(kTrackH)),
                {1, 0.5f}, {-30 - kTrackW / 2, 0}, {kTrackW, kTrackH});
    // A taller area to press than the thin track shows.
    auto* hit = Node("HitArea", track->gameObject(), {0.5f, 0.5f}, {}, {kTrackW + kKnob, 110});
    // Invisible, but its raycast target is left on, unlike the glyph and the fill. It is 540 + 78
    // = 618 wide, half a knob more than the track at either end.
    hit->AddComponent<eng::ui::Image>()->SetColor({0, 0, 0, 0});
    auto* fill = Picture("Fill", track->gameObject(),
                         BarSprite("fill", art::ui::kGreen, int(kTrackW), int(kTrackH)),
                         {0.5f, 0.5f}, {}, {kTrackW, kTrackH});
    // Filled shows part of the bar instead of squeezing it, so the rounded left end keeps its
    // shape. The knob is made later and is drawn over the cut.
    fill->SetType(eng::ui::ImageType::Filled);
    fill->SetRaycastTarget(false);
    auto* knob = Picture("Knob", track->gameObject(),
                         BarSprite("knob", art::ui::kInk, int(kKnob), int(kKnob)), {0.5f, 0.5f}, {},
                         {kKnob, kKnob});
    // The white face is 12 smaller than the knob, which leaves a ring of ink 6 wide.
    Picture("Face", knob->gameObject(),
            BarSprite("knob-face", art::Color::Hex(0xFFFFFF), int(kKnob) - 12, int(kKnob) - 12),
            {0.5f, 0.5f}, {}, {kKnob - 12, kKnob - 12});
    auto* slider = track->gameObject()->AddComponent<eng::ui::Slider>();
    slider->SetFill(fill);
    slider->SetKnob(knob->gameObject()->GetComponent<RectTransform>());
    // Set without notifying and before the listener is added, so showing the starting value does
    // not call `set`.
    slider->SetValueWithoutNotify(value);
    slider->onValueChanged.Subscribe([set](float v) { set(v); });
    return slider;
}

// Balls are square, so the painter needs only the width. The size is in the key because the
// tutorial uses 76 and the loading cover 110.
eng::SpritePtr BallSprite(int group, int size) {
    return ScalableSprite("ball/" + std::to_string(group) + "/" + std::to_string(size), size, size,
                          [group](int w, int) { return art::Ball(group, w); });
}

}  // namespace

// The veil is made first so that it is drawn under the frame. It is the frame's sibling, not its
// child, so it does not follow the frame's active state and has to be listed in dependObjects. The
// frame is switched off before `add` runs, so the panel component lands on an inactive object.
// `add` must return the new component, since the animation and the veil are attached through it.
// AnimatedPanel passes AddPanel<T> and casts back to the same T, which is why this body needs no
// template.
eng::GameObject* AnimatedFrame(eng::GameObject* canvas, const std::string& name, Vec2 size,
                               const std::string& title, ShowHidable*& panel,
                               ShowHidable* (*add)(eng::GameObject*), eng::ui::Text** titleLabel) {
    eng::GameObject* veil = Dimmer(canvas);
    veil->SetActive(false);
    auto* frame = Frame(name, canvas, size, title, titleLabel);
    frame->SetActive(false);
    panel = add(frame);
    panel->anim = PanelAnimation::AddTo(frame);
    panel->dependObjects.push_back(veil);
    return frame;
}

// The close cross and RESUME share one handler, so both ways back to the game behave alike. The
// listeners hold a bare pointer to the panel, which sits on the frame that also holds the buttons.
PausePanel* BuildPausePanel(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    auto* pause = AnimatedPanel<PausePanel>(canvas, "PausePanel", {820, 1000}, "PAUSED", frame);
    CloseButton(frame)->onClick.AddPersistentListener([pause] { pause->OnClickCloseButton(); });
    Switch(frame, SoundButton::Kind::Sound, {-140, 200});
    Switch(frame, SoundButton::Kind::Vibration, {140, 200});
    PillButton("ResumeButton", frame, art::ButtonColor::Green, "RESUME", {0.5f, 0.5f}, {0, -80},
               {560, 150})
        ->onClick.AddPersistentListener([pause] { pause->OnClickCloseButton(); });
    // Goes through the question instead of calling the panel directly; leaving is decided by the
    // answer given there.
    PillButton("MenuButton", frame, art::ButtonColor::Blue, "MENU", {0.5f, 0.5f}, {0, -270},
               {560, 150})
        ->onClick.AddPersistentListener([pause] { PopUpWiring::AskBeforeLeaving(pause); });
    return pause;
}

// The dimmer and the frame are both children of the root, so switching the root shows or hides
// them together and no dependent objects are listed. The root is switched off before the component
// is added.
SettingPanel* BuildSettingPanel(eng::GameObject* canvas) {
    auto* root = Fill("SettingPanel", canvas);
    root->SetActive(false);
    auto* settings = root->AddComponent<SettingPanel>();
    Dimmer(root);
    auto* frame = Frame("Frame", root, {820, 1120}, "SETTINGS");
    CloseButton(frame)->onClick.AddPersistentListener([settings] { settings->Show(false); });
    // The four switches stand 194 apart and are 150 wide, leaving gaps of 44; the outer edges
    // reach 291 + 75 = 366, inside the frame's half width of 410.
    Switch(frame, SoundButton::Kind::Sound, {-291, 300});
    Switch(frame, SoundButton::Kind::Music, {-97, 300});
    Switch(frame, SoundButton::Kind::Vibration, {97, 300});
    Switch(frame, SoundButton::Kind::Help, {291, 300});
    // The starting volume is read once, while the panel is being built; later changes go from the
    // slider to AudioManager through the setter.
    VolumeSlider("SoundVolume", frame, art::GlyphKind::SoundOn, {0, 70},
                 AudioManager::SoundVolume(), &AudioManager::SetSoundVolume);
    VolumeSlider("MusicVolume", frame, art::GlyphKind::Music, {0, -50}, AudioManager::MusicVolume(),
                 &AudioManager::SetMusicVolume);
    PillButton("HowToPlayButton", frame, art::ButtonColor::Blue, "HOW TO PLAY", {0.5f, 0.5f},
               {0, -210}, {580, 150})
        ->onClick.AddPersistentListener([] {
            // The tutorial is built after this panel, so it is looked up at the tap rather than
            // captured. If it is absent or already showing, the tap only makes its sound.
            SharedUIManager::OnClickSound();
            if (auto* tutorial = SharedPanels::TutorialPanel(); tutorial && !tutorial->Showing())
                tutorial->Show(true);
        });
    // The privacy page does not exist yet at this point; CreateSharedUI sets _privacyPanel after
    // building it, so the handler relies on that step.
    PillButton("PrivacyButton", frame, art::ButtonColor::Purple, "PRIVACY", {0.5f, 0.5f}, {0, -385},
               {580, 150})
        ->onClick.AddPersistentListener([settings] { settings->OnClickPrivacy(); });
    return settings;
}

TutorialPanel* BuildTutorialPanel(eng::GameObject* canvas) {
    eng::GameObject* frame = nullptr;
    auto* tutorial =
        AnimatedPanel<TutorialPanel>(canvas, "TutorialPanel", {920, 1320}, "HOW TO PLAY", frame);

    // Three tubes: the first has lifted its top ball, which may go onto the same colour or
    // into the empty tube.
    constexpr int kBall = 76;
    // Tube size and slot positions are derived from the ball size, so changing kBall resizes the
    // picture as a whole.
    const art::TubeSize ts = art::TubeSizeForBall(kBall);
    const art::TubeLayout tl = art::TubeLayoutFor(ts.width, ts.height);
    auto tube = ScalableSprite("tutorial/tube", ts.width, ts.height,
                               [](int w, int h) { return art::Tube(0, w, h); });
    // Ball groups per tube, listed from slot 0. The lifted ball is of group 0 and is drawn
    // separately; it matches the last ball of the second tube, and the third tube is empty.
    const std::vector<std::vector<int>> stacks = {{2, 0}, {1, 0}, {}};
    // The stage is 60 taller than a tube and the tubes sit 30 below its centre, so the spare room
    // is all above them. The lifted ball's lower edge comes to 14 - 38 = -24 against the rim's
    // -30, so it clears the rim by 6.
    auto* stage = Node("Picture", frame, {0.5f, 1}, {0, -200 - ts.height / 2.f},
                       {820, float(ts.height) + 60});
    for (int i = 0; i < 3; ++i) {
        // Gives -250, 0 and 250; the lifted ball's x is written out as -250 and must move with the
        // first tube.
        const float x = float(i - 1) * 250;
        auto* t = Picture("Tube" + std::to_string(i), stage, tube, {0.5f, 0.5f}, {x, -30},
                          {float(ts.width), float(ts.height)});
        const auto& balls = stacks[std::size_t(i)];
        for (std::size_t s = 0; s < balls.size(); ++s) {
            // The slot's y runs down from the top of the tube picture, while the interface's y
            // runs up, hence the minus sign against the top left anchor.
            const float y = art::TubeSlotY(tl, int(s));
            Picture("Ball", t->gameObject(), BallSprite(balls[s], kBall), {0, 1}, {tl.centerX, -y},
                    {kBall, kBall});
        }
        // Ticks mark the second and third tubes, the two that may take the lifted ball.
        if (i > 0)
            Picture("Check", t->gameObject(), GlyphSprite(art::GlyphKind::Check, 84), {0.5f, 1},
                    {0, 36}, {84, 84});
    }
    // The lifted ball hovers over the first tube.
    Picture("Lifted", stage, BallSprite(0, kBall), {0.5f, 0.5f}, {-250, ts.height / 2.f + 14},
            {kBall, kBall});

    const eng::Color ink = ToUi(art::ui::kInk);
    auto* steps = Node("Steps", frame, {0.5f, 0.5f}, {0, -250}, {800, 470});
    auto* column = steps->AddComponent<eng::ui::VerticalLayoutGroup>();
    column->SetSpacing(18);
    column->SetChildAlignment(eng::TextAnchor::UpperCenter);
    const char* lines[] = {"1. Tap a tube to lift its top ball.",
                           "2. Tap another tube to drop it: into an empty tube or onto a ball of "
                           "the same colour.",
                           "3. Sort every colour into a tube of its own to win!"};
    // Paired with the lines by index; the longer steps get room to wrap. With two gaps of 18 they
    // need 390 + 36 = 426 of the column's 470.
    const float heights[] = {90, 150, 150};
    for (int i = 0; i < 3; ++i) {
        auto* line =
            Node("Step" + std::to_string(i + 1), steps, {0.5f, 0.5f}, {}, {800, heights[i]});
        auto* text = Label(line, lines[i], 46, ink);
        // Only the last step, the goal of the game, is bold.
        text->SetBold(i == 2);
        text->SetAlignment(eng::TextAnchor::MiddleLeft);
    }
    PillButton("GotItButton", frame, art::ButtonColor::Green, "GOT IT!", {0.5f, 0}, {0, 130},
               {520, 150})
        ->onClick.AddPersistentListener([tutorial] {
            // The click sound is played here, before the panel is told to leave.
            SharedUIManager::OnClickSound();
            tutorial->Exit();
        });
    return tutorial;
}

// The root is itself the opaque cover, so no veil or frame is needed. Its image keeps its raycast
// target, so it can catch taps meant for what lies beneath.
LoadingPanel* BuildLoadingPanel(eng::GameObject* canvas) {
    auto* root = Fill("LoadingPanel", canvas);
    root->SetActive(false);
    root->AddComponent<eng::ui::Image>()->SetColor(ToUi(art::ui::kPurpleDark));
    auto* cover = root->AddComponent<LoadingPanel>();
    // A plain fade: the cover must hide the whole screen for the whole load.
    cover->anim = PanelAnimation::AddTo(root, {.length = 0.3f, .hiddenScale = 1});

    LabelAt("Title", root, "TUBE SORT", 150, eng::Color::White(), {0.5f, 0.5f}, {0, 260},
            {1000, 200}, 8);
    auto* balls = Node("Balls", root, {0.5f, 0.5f}, {0, 40}, {700, 120});
    auto* row = balls->AddComponent<eng::ui::HorizontalLayoutGroup>();
    row->SetSpacing(24);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    // One ball each of groups 0 to 4; the row takes 5 * 110 + 4 * 24 = 646 of its 700.
    for (int g = 0; g < 5; ++g)
        Picture("Ball", balls, BallSprite(g, 110), {0.5f, 0.5f}, {}, {110, 110});
    LabelAt("Loading", root, "Loading...", 56, eng::Color::White(), {0.5f, 0.5f}, {0, -140},
            {800, 90}, 3);
    return cover;
}

}  // namespace SharedUIParts
