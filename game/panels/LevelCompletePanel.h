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
    /// Chapter progress as "levels of this chapter done/chapter length".
    eng::Handle<eng::ui::Text> giftLevel;
    /// The chapter gift's coins, apart from the level's reward.
    eng::Handle<eng::ui::Text> giftReward;
    eng::Handle<eng::ui::Image> giftFiller;
    eng::Handle<eng::ui::Text> _rewardText;
    /// The three stars, lit up to the win's move stars (`LevelManager::Stars`).
    std::vector<eng::Handle<eng::ui::Image>> stars;
    /// The tint of a star not earned.
    static constexpr eng::Color kUnlitStar{0.32f, 0.32f, 0.42f, 0.5f};
    /// The level's coins; each watched double-reward video pays it again and then doubles it.
    int completeReward = 20;
    /// The cheering lines of a three-star win; must not be empty.
    std::vector<std::string> _toasts;
    /// The cheering lines of a two-star and of a one-star win; empty ones fall back to
    /// `_toasts`.
    std::vector<std::string> _toastsTwoStars, _toastsOneStar;
    /// The lines for a win of `stars`.
    const std::vector<std::string>& CheersFor(int stars) const;

    /// The chapter end for `completed` levels: the smallest multiple of the chapter length
    /// that is at least `completed`, and at least one chapter.
    static int ChapterEnd(int completed);
    /// Levels of the current chapter done after `completed` levels: the gift bar starts
    /// again at every chapter (20 after level 20 and 40, 1 after 21).
    static int ChapterDone(int completed);

    /// Lights the first `earned` of `stars` and dims the others.
    static void LightStars(const std::vector<eng::Handle<eng::ui::Image>>& stars, int earned);

    /// Chapter progress, and the chapter reward when the level just won ends a chapter.
    void SetGift();
    /// Chapter progress only: the bar and its number, as the panel first shows them.
    void ShowGiftProgress();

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
