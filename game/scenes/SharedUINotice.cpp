// The save notice of the shared UI: a dark rounded box above the boosters, over
// everything but the video, that takes no taps.
#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/scenes/SharedUIParts.h"
#include "game/scenes/UiKit.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/ScreenToast.h"

namespace SharedUIParts {
namespace {

// Paints one rounded box in code and builds two independent message overlays from it, a notice and
// a toast, both sharing its size and sprite key. Each builder puts its component on the canvas
// object and hands it the parts to drive, which start hidden.
constexpr int kBoxWidth = 1000, kBoxHeight = 150, kCorner = 44;

eng::Image NoticeBox() {
    eng::Image img(kBoxWidth, kBoxHeight);
    const float hw = kBoxWidth / 2.f, hh = kBoxHeight / 2.f;
    for (int y = 0; y < kBoxHeight; ++y)
        for (int x = 0; x < kBoxWidth; ++x) {
            // Distance to a rounded rectangle, for a soft one-pixel edge.
            const float qx = std::abs(x + 0.5f - hw) - (hw - kCorner);
            // With a half height of 75 and a corner of 44, qy turns positive more than 31 pixels
            // from the middle row.
            const float qy = std::abs(y + 0.5f - hh) - (hh - kCorner);
            const float out = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                              std::min(std::max(qx, qy), 0.f) - kCorner;
            // At the middle of the left edge out is 43.5 - 44 = -0.5, so cover is 1; at the corner
            // pixel it is 61.5 - 44 = 17.5, so cover is 0.
            const float cover = std::clamp(0.5f - out, 0.f, 1.f);
            img.At(x, y) = {24, 26, 44, std::uint8_t(std::lround(cover * 255))};
        }
    return img;
}

}  // namespace

SaveNotice* BuildSaveNotice(eng::GameObject* canvas) {
    using namespace UiKit;
    // The component sits on the canvas, not on the box, so hiding the box leaves it active.
    auto* notice = canvas->AddComponent<SaveNotice>();
    auto* box = Picture("SaveNotice", canvas,
                        DeferredSprite("save-notice-box", kBoxWidth, kBoxHeight, NoticeBox),
                        {0.5f, 0}, {0, 440}, {kBoxWidth, kBoxHeight});
    box->SetRaycastTarget(false);
    auto* text = LabelAt("Text", box->gameObject(), "", 42, eng::Color::White(), {0.5f, 0.5f},
                         {0, 0}, {kBoxWidth - 80, kBoxHeight - 24});
    text->SetWrap(true);
    notice->box = box->gameObject();
    notice->label = text;
    box->gameObject()->SetActive(false);
    return notice;
}

ScreenToast* BuildScreenToast(eng::GameObject* canvas) {
    using namespace UiKit;
    auto* toast = canvas->AddComponent<ScreenToast>();
    // Made before the toast's box, so the flash is drawn beneath its text.
    auto* white = Fill("Flash", canvas)->AddComponent<eng::ui::Image>();
    white->SetRaycastTarget(false);
    white->SetColor({1, 1, 1, 0});
    white->gameObject()->SetActive(false);
    toast->flash = white;
    // Over the save notice's place, so that both can be read at once.
    auto* box = Picture("ScreenToast", canvas,
                        DeferredSprite("save-notice-box", kBoxWidth, kBoxHeight, NoticeBox),
                        {0.5f, 0}, {0, 620}, {kBoxWidth, kBoxHeight});
    box->SetRaycastTarget(false);
    toast->label = LabelAt("Text", box->gameObject(), "", 46, eng::Color::White(), {0.5f, 0.5f},
                           {0, 0}, {kBoxWidth - 80, kBoxHeight - 24});
    // Centred 180 above the notice's box, which is 150 high, leaving a gap of 30.
    toast->box = box->gameObject();
    box->gameObject()->SetActive(false);
    return toast;
}

}  // namespace SharedUIParts
