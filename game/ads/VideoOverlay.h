#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/VideoPlayback.h"

/// The full-screen "video" of the local video service: a dark screen over everything, a
/// countdown, a progress bar and a close button. It only shows a playback; what the close
/// button does is wired by the service.
class VideoOverlay : public eng::Component {
public:
    /// Sorting order of the overlay's canvas: above every panel of the game.
    static constexpr int kSortingOrder = 1000;

    /// Builds the overlay under `parent`, inactive.
    static VideoOverlay* Build(eng::GameObject* parent);

    /// Shows the state of `playback` (texts and bar).
    void Present(const VideoPlayback& playback);

    eng::ui::Button& CloseButton() const { return *close_; }
    /// The picture of the video itself; a tap on it counts as a click on the ad.
    eng::ui::Button& VideoButton() const { return *video_; }
    const eng::ui::Text& Countdown() const { return *countdown_; }
    const eng::ui::Image& ProgressFill() const { return *fill_; }

private:
    eng::ui::Button* close_ = nullptr;
    eng::ui::Button* video_ = nullptr;
    eng::ui::Text* countdown_ = nullptr;
    eng::ui::Image* fill_ = nullptr;
};
