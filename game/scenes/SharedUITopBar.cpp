// The top bar: back, coins, hearts with their countdown, settings.
#include "engine/ui/RectTransform.h"
#include "game/art/Palette.h"
#include "game/panels/TopbarPanel.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/UiKit.h"

namespace SharedUIParts {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

constexpr float kBarHeight = 190;
constexpr float kPillHeight = 104;
// Left to right on the 1080-wide bar, centres and widths: the back button (shown with the level
// grid), the coins, the hearts, the settings. A pill's icon hangs 44 units out of its left end,
// so each pill starts that far plus a gap right of what stands before it.
constexpr float kBackX = -474, kBackSize = 112;
constexpr float kCoinsX = -210, kCoinsWidth = 316;
constexpr float kHeartsX = 196, kHeartsWidth = 392;
constexpr float kSettingsX = 462, kSettingsSize = 124;

/// A counter pill: dark rounded body, an icon on its left, the value, and a small green plus
/// that says the pill opens a store.
eng::ui::Button* Counter(eng::GameObject* bar, const std::string& name, art::GlyphKind glyph,
                         float x, float width) {
    auto* pill =
        Picture(name, bar, ButtonSprite(art::ButtonColor::Purple, int(width), int(kPillHeight)),
                {0.5f, 0.5f}, {x, 0}, {width, kPillHeight});
    pill->SetColor({0.72f, 0.72f, 0.84f, 0.96f});
    auto* icon = Picture("Icon", pill->gameObject(), GlyphSprite(glyph, 124), {0, 0.5f}, {18, 4},
                         {124, 124});
    icon->SetRaycastTarget(false);
    auto* plus = Picture("Plus", pill->gameObject(), RoundSprite(art::ButtonColor::Green, 76),
                         {1, 0.5f}, {-38, 6}, {76, 76});
    plus->SetRaycastTarget(false);
    Label(plus->gameObject(), "+", 56, eng::Color::White(), 3)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(0, 0, 0, 8);
    return pill->gameObject()->AddComponent<eng::ui::Button>();
}

eng::ui::Text* CounterText(eng::ui::Button* pill, const std::string& text, float size, float left,
                           float right) {
    auto* t = Label(pill->gameObject(), text, size, eng::Color::White(), 3);
    t->SetWrap(false);
    t->gameObject()->GetComponent<RectTransform>()->Stretch(left, 0, right, 14);
    return t;
}

}  // namespace

TopbarPanel* BuildTopBar(eng::GameObject* canvas) {
    // The band runs along the whole width; what is on it stays in the middle.
    auto* root = Node("TopBar", canvas, {0.5f, 1}, {0, -kBarHeight / 2}, {1080, kBarHeight});
    root->GetComponent<RectTransform>()->SetAnchors({0, 1}, {1, 1});
    root->GetComponent<RectTransform>()->SetSizeDelta({0, kBarHeight});
    root->SetActive(false);
    // A soft band behind the counters; it also keeps taps on the bar off the board.
    root->AddComponent<eng::ui::Image>()->SetColor({0.08f, 0.05f, 0.22f, 0.35f});
    auto* bar = root->AddComponent<TopbarPanel>();

    auto* back = RoundButton(
        "BackButton", root, art::ButtonColor::Orange,
        ScalableSprite("glyph/back", 120, 120,
                       [](int w, int) { return Mirror(art::Glyph(art::GlyphKind::Play, w)); }),
        {0.5f, 0.5f}, {kBackX, 0}, kBackSize);
    back->onClick.AddPersistentListener([bar] { bar->OnBackButton(); });
    bar->backButton = back->gameObject();
    back->gameObject()->SetActive(false);

    auto* coins = Counter(root, "Coins", art::GlyphKind::Coin, kCoinsX, kCoinsWidth);
    // Room for the longest short form ("999K", "2.1B") between the icon and the plus.
    bar->coinCount = CounterText(coins, "0", 46, 80, 84);
    coins->onClick.AddPersistentListener([bar] { bar->CoinStore(); });

    auto* hearts = Counter(root, "Hearts", art::GlyphKind::Heart, kHeartsX, kHeartsWidth);
    auto* heartIcon = hearts->gameObject()->Find("Icon");
    bar->heartCount = Label(heartIcon, "5", 50, eng::Color::White(), 3);
    bar->heartCount->gameObject()->GetComponent<RectTransform>()->Stretch(0, 0, 0, 8);
    bar->heartTime = CounterText(hearts, "FULL", 42, 124, 78);
    hearts->onClick.AddPersistentListener([bar] { bar->HeartStore(); });

    auto* settings = RoundButton("SettingsButton", root, art::ButtonColor::Blue,
                                 GlyphSprite(art::GlyphKind::Settings, 120), {0.5f, 0.5f},
                                 {kSettingsX, 0}, kSettingsSize);
    settings->onClick.AddPersistentListener([bar] { bar->OnSettingClick(); });
    return bar;
}

}  // namespace SharedUIParts
