/*
 * Creates the rewarded-video screen in code and later refreshes the two parts of it that change.
 * Build assembles the widgets once and keeps pointers to both buttons, the countdown and the bar's
 * fill; Present then copies a playback's state into the countdown and the fill. Present uses those
 * pointers unchecked, so it relies on an overlay that came from Build. No click handler is
 * attached here.
 */
#include "game/ads/VideoOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Glyphs.h"
#include "game/art/Icons.h"

namespace {

using eng::Color;
using eng::Vec2;
namespace ui = eng::ui;

// Placement is left to the caller; until a sprite is set, the image is just a flat colour.
ui::Image* Panel(eng::GameObject* parent, const char* name, Color color) {
    auto* go = ui::CreateUiObject(name, parent);
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

ui::Text* Label(eng::GameObject* parent, const char* name, std::string text, float size,
                bool bold) {
    auto* go = ui::CreateUiObject(name, parent);
    auto* label = go->AddComponent<ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(Color::White());
    return label;
}

}  // namespace

VideoOverlay* VideoOverlay::Build(eng::GameObject* parent) {
    auto* root = eng::GameObject::Create("VideoOverlay", parent);
    // Switched off before any widget is added, so a half-built overlay is not shown; the caller
    // has to activate it.
    root->SetActive(false);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetFitReference(true);
    auto* overlay = root->AddComponent<VideoOverlay>();

    // The backdrop catches every click, so nothing of the game can be tapped through it, and
    // is opaque like a real video.
    auto* backdrop = Panel(root, "Backdrop", Color::FromBytes(12, 14, 28));
    backdrop->gameObject()->GetComponent<ui::RectTransform>()->Stretch();

    auto* screen = Panel(root, "Screen", Color::FromBytes(36, 44, 86));
    overlay->video_ = screen->gameObject()->AddComponent<ui::Button>();
    // The whole picture is the button, and a scale of 1 keeps it at full size while pressed.
    overlay->video_->SetPressedScale(1);
    screen->gameObject()->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 120},
                                                                   {960, 540});
    auto* icon = Panel(screen->gameObject(), "Icon", Color::White());
    // Leaves a tap on the icon to the video button behind it.
    icon->SetRaycastTarget(false);
    icon->SetSprite(eng::Sprite::Create(art::Icon(art::IconKind::Video, 220)));
    icon->SetPreserveAspect(true);
    // Anchor and pivot are both the top centre, so the icon's upper edge lies 30 units below the
    // screen's.
    icon->gameObject()->GetComponent<ui::RectTransform>()->Place({0.5f, 1}, {0, -30}, {220, 220},
                                                                 {0.5f, 1});
    auto* title = Label(screen->gameObject(), "Title", "VIDEO", 110, true);
    title->gameObject()->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -60},
                                                                  {900, 130});
    auto* sub =
        Label(screen->gameObject(), "Subtitle", "Watch to the end for your reward", 44, false);
    sub->SetColor(Color::FromBytes(200, 208, 240));
    sub->gameObject()->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0, 40}, {900, 80},
                                                                {0.5f, 0});

    // As wide as the video screen and centred on the same axis, so their sides line up.
    auto* bar = Panel(root, "ProgressBar", Color::FromBytes(70, 76, 110));
    bar->SetRaycastTarget(false);
    bar->gameObject()->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, -230}, {960, 28});
    overlay->fill_ = Panel(bar->gameObject(), "Fill", Color::FromBytes(255, 196, 60));
    overlay->fill_->SetRaycastTarget(false);
    // The fill is stretched over the whole bar; its amount, from 0 to 1, decides how much is
    // drawn.
    overlay->fill_->SetType(ui::ImageType::Filled);
    overlay->fill_->SetFillAmount(0);
    overlay->fill_->gameObject()->GetComponent<ui::RectTransform>()->Stretch();

    overlay->countdown_ = Label(root, "Countdown", "", 64, true);
    overlay->countdown_->gameObject()->GetComponent<ui::RectTransform>()->Place(
        {0.5f, 0.5f}, {0, -340}, {960, 110});

    auto* closeImage = Panel(root, "CloseButton", Color::White());
    closeImage->SetSprite(eng::Sprite::Create(art::Glyph(art::GlyphKind::Close, 140)));
    closeImage->gameObject()->GetComponent<ui::RectTransform>()->Place({1, 1}, {-40, -40},
                                                                       {140, 140});
    overlay->close_ = closeImage->gameObject()->AddComponent<ui::Button>();
    return overlay;
}

void VideoOverlay::Present(const VideoPlayback& playback) {
    countdown_->SetText(playback.CountdownText());
    fill_->SetFillAmount(playback.Progress());
}
