#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ShowHidable.h"

/// The panel of a won level: it pays the level's coins once it is fully open, cheers, shows
/// how far the chapter gift is and pays it at a chapter's end, offers to double the reward
/// for a watched video, and leads on to the next level or back to the menu. One per game
/// scene, so the reward starts afresh for every level.
class LevelCompletePanel : public ShowHidable {
public:
    /// Levels per chapter, and the coins paid when one is completed.
    static constexpr int kChapterLength = 20;
    static constexpr int kChapterReward = 100;
    /// Speed of the loading cover on the way back to the menu.
    static constexpr float kMenuCoverSpeed = 5;

    // Set where the panel is placed.
    eng::Handle<eng::ui::Text> _toastTxt;
    eng::Handle<eng::ui::Text> _txtLevel;
    /// Chapter progress as "completed/chapter end".
    eng::Handle<eng::ui::Text> giftLevel;
    eng::Handle<eng::ui::Image> giftFiller;
    eng::Handle<eng::ui::Text> _rewardText;
    /// The three stars, lit up to the win's move stars (`LevelManager::Stars`).
    std::vector<eng::Handle<eng::ui::Image>> stars;
    /// The tint of a star not earned.
    static constexpr eng::Color kUnlitStar{0.32f, 0.32f, 0.42f, 0.5f};
    /// The level's coins; each watched double-reward video pays it again and then doubles it.
    int completeReward = 20;
    /// The cheering lines; must not be empty.
    std::vector<std::string> _toasts;

    /// The chapter end for `completed` levels: the smallest multiple of the chapter length
    /// that is at least `completed`, and at least one chapter.
    static int ChapterEnd(int completed);

    /// Lights the first `earned` of `stars` and dims the others.
    static void LightStars(const std::vector<eng::Handle<eng::ui::Image>>& stars, int earned);

    /// Chapter progress, and the chapter reward when the level just won ends a chapter.
    void SetGift();

    /// The buttons answer only once the panel is fully open: the level's coins and the
    /// chapter reward are paid then, and leaving the scene earlier would drop them.
    bool Answers() const;

    // Button handlers; taps while the panel is still opening (or closing) do nothing.
    void OnDoubleReward();
    void OnClickContinue();
    void OnClickMainMenu();
    /// Hands the win's share line on (no spoiler: moves, best, stars, the board's code).
    void OnClickShare();

protected:
    /// The level title, once the panel first opens.
    void Awake() override;
    /// Pays the level's coins, then the base step, the cheer, the reward label and the gift.
    void OnShowCompleted() override;
};
