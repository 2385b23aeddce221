// The offer and message box: heading, picture, text, the heart countdown, a hint line and
// the coin, video and claim buttons in one centred row.
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Icons.h"
#include "game/art/Palette.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/UiKit.h"

namespace SharedUIParts {
namespace {

using eng::Vec2;
using eng::ui::RectTransform;
using namespace UiKit;

constexpr Vec2 kFrameSize{880, 1180};
constexpr int kIconPixels = 300;
constexpr Vec2 kButtonSize{360, 150};

/// A pill button with a picture on its left and a label that the panel may rewrite.
eng::ui::Button* PriceButton(const std::string& name, eng::GameObject* row, art::ButtonColor color,
                             eng::SpritePtr picture, const std::string& caption,
                             eng::ui::Text** label) {
    // The pill is made with an empty caption; the text is set below, together with the smaller
    // area that the picture leaves for it.
    auto* b = PillButton(name, row, color, "", {0.5f, 0.5f}, {}, kButtonSize);
    auto* pic =
        Picture("Picture", b->gameObject(), std::move(picture), {0, 0.5f}, {78, 10}, {104, 104});
    pic->SetRaycastTarget(false);
    // Relies on PillButton naming its text object "Label"; renaming it there would break this
    // lookup.
    auto* text = b->gameObject()->Find("Label")->GetComponent<eng::ui::Text>();
    text->SetText(caption);
    text->SetFontSize(58);
    // The left inset of 120 keeps the text clear of the picture. The bottom inset is 150 * 0.12 =
    // 18, which raises the middle of the text by 9.
    text->gameObject()->GetComponent<RectTransform>()->Stretch(120, 0, 16, kButtonSize.y * 0.12f);
    // Callers that never rewrite the caption pass nullptr.
    if (label) *label = text;
    return b;
}

}  // namespace

OutOfHeartPanel* BuildOfferPanel(eng::GameObject* canvas) {
    auto* root = Fill("OutOfHeartPanel", canvas);
    // Switched off first, so the panel is never active while half built.
    root->SetActive(false);
    // The panel sits on the full-screen root, with the dimmer and the frame as its children, so
    // one switch shows or hides everything and no dependent veil has to be listed.
    auto* panel = root->AddComponent<OutOfHeartPanel>();
    Dimmer(root);

    eng::ui::Text* title = nullptr;
    // The frame starts with an empty heading and gives its label back through `title`, so the
    // panel can write a new heading for each offer.
    auto* frame = Frame("Frame", root, kFrameSize, "", &title);
    frame->GetComponent<RectTransform>()->SetAnchoredPosition({0, 30});
    panel->title = title;
    CloseButton(frame)->onClick.AddPersistentListener([panel] { panel->Hide(); });

    // The position in `icons` equals the icon kind's number, so the panel can pick a picture by
    // kind. The loop must come before the icon below, which starts with entry 0.
    for (int k = 0; k < art::kIconKindCount; ++k)
        panel->icons.push_back(IconSprite(k, kIconPixels));
    // A soft glow behind the picture, so every icon sits on the same stage.
    auto* glow = Picture("Glow", frame, RoundSprite(art::ButtonColor::Grey, 340), {0.5f, 0.5f},
                         {0, 262}, {340, 340});
    glow->SetColor({1, 1, 1, 0.35f});
    panel->icon =
        Picture("Icon", frame, panel->icons[0], {0.5f, 0.5f}, {0, 270}, {kIconPixels, kIconPixels});

    const eng::Color ink = ToUi(art::ui::kInk);
    panel->description =
        LabelAt("Description", frame, "", 50, ink, {0.5f, 0.5f}, {0, 10}, {760, 190});
    panel->description->SetBold(false);

    // The text is centred at 40 to make room for the heart: the heart reaches left to -222 and the
    // text box right to 220, so the pair looks centred.
    auto* timer = LabelAt("TimerText", frame, "05:00", 66, ToUi(art::ui::kHeartDark), {0.5f, 0.5f},
                          {40, -150}, {360, 90});
    Picture("Heart", timer->gameObject(), GlyphSprite(art::GlyphKind::Heart, 84), {0, 0.5f},
            {-40, 0}, {84, 84});
    // The offset of -40 cancels the timer's own 40, which puts the caption back on the frame's
    // middle line.
    LabelAt("Caption", timer->gameObject(), "NEXT HEART IN", 34, ToUi(art::ui::kGreyDark),
            {0.5f, 1}, {-40, 26}, {420, 50});
    // The heart and the caption are children of the timer, so they are hidden with it.
    timer->gameObject()->SetActive(false);
    panel->TimerText = timer;

    panel->hit = LabelAt("Hint", frame, "", 38, ToUi(art::ui::kGreyDark), {0.5f, 0.5f}, {0, -250},
                         {760, 64});
    panel->hit->SetBold(false);

    // The coin and video buttons with their gap take 360 + 36 + 360 = 756 of the 800. With the
    // claim button as well it would be 1212, so the row has no room for all three at once.
    auto* row = Node("Buttons", frame, {0.5f, 0}, {0, 150}, {800, 170});
    auto* layout = row->AddComponent<eng::ui::HorizontalLayoutGroup>();
    layout->SetSpacing(36);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);

    eng::ui::Text* price = nullptr;
    // "100" is only a starting text; the label is handed to the panel as `coin` so that the price
    // can be changed.
    auto* coinButton = PriceButton("CoinButton", row, art::ButtonColor::Green,
                                   GlyphSprite(art::GlyphKind::Coin, 104), "100", &price);
    coinButton->onClick.AddPersistentListener([panel] { panel->OnCoinsPurchase(); });
    panel->coinButton = coinButton;
    panel->coin = price;

    auto* videoButton = PriceButton("VideoButton", row, art::ButtonColor::Orange,
                                    IconSprite(int(art::IconKind::Video), 104), "FREE", nullptr);
    videoButton->onClick.AddPersistentListener([panel] { panel->OnWatchVideoPurchase(); });
    panel->vidoButton = videoButton;

    // Claiming does nothing here beyond closing the box, the same as the close button.
    auto* claim =
        PillButton("ClaimButton", row, art::ButtonColor::Green, "OK", {0.5f, 0.5f}, {}, {420, 150});
    claim->onClick.AddPersistentListener([panel] { panel->Hide(); });
    panel->claimButton = claim;
    return panel;
}

}  // namespace SharedUIParts
