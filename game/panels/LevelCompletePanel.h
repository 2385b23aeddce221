#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/panels/WinShow.h"
#include "game/progress/Economy.h"
#include "game/ui/ShowHidable.h"

/// The panel of a won level: it shows the coins the win paid (stored with the win itself,
/// `Economy::Win`), cheers, shows how far the chapter gift is and tells of it at a chapter's
/// end, offers to double the reward for a watched video, and leads on to the next level or
/// back to the menu. One per game scene, so the reward starts afresh for every level.
class LevelCompletePanel : public ShowHidable {
public:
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
    /// The stars' pop, the coins' flight and the bar's fill, played as the panel opens; the
    /// labels and the bar it drives end where the panel would show them without it.
    eng::Handle<WinShow> winShow;
    /// The three stars, lit up to the win's move stars (`LevelManager::Stars`).
    std::vector<eng::Handle<eng::ui::Image>> stars;
    /// The tint of a star not earned.
    static constexpr eng::Color kUnlitStar{0.32f, 0.32f, 0.42f, 0.5f};
    /// The level's coins as the win paid them; each watched double-reward video pays it again
    /// and then doubles it.
    int completeReward = Economy::kLevelReward;
    /// The cheering lines of a three-star win; must not be empty.
    std::vector<std::string> _toasts;
    /// The cheering lines of a two-star and of a one-star win; empty ones fall back to
    /// `_toasts`.
    std::vector<std::string> _toastsTwoStars, _toastsOneStar;
    /// The lines for a win of `stars`.
    const std::vector<std::string>& CheersFor(int stars) const;

    /// Levels of the current chapter done after `completed` levels: the gift bar starts
    /// again at every chapter (20 after level 20 and 40, 1 after 21).
    static int ChapterDone(int completed);
    /// What the reward band reads: the coins as they are up to four digits, then shortened
    /// (12K), so that any number of doubled rewards stays on one line.
    static std::string RewardText(int coins);

    /// Lights the first `earned` of `stars` and dims the others.
    static void LightStars(const std::vector<eng::Handle<eng::ui::Image>>& stars, int earned);

    /// Chapter progress, and the chapter reward's message when the win paid it.
    void SetGift();
    /// Chapter progress only: the bar and its number, as the panel first shows them (the bar
    /// left to the win's show while that plays).
    void ShowGiftProgress();

    /// The buttons answer only once the panel is fully open.
    bool Answers() const;

    // Button handlers; taps while the panel is still opening (or closing) do nothing.
    void OnDoubleReward();
    void OnClickContinue();
    void OnClickMainMenu();
    /// Hands the win's share line on (no spoiler: moves, best, stars, the board's code).
    void OnClickShare();

protected:
    /// The level title, the stars and the gift, once the panel first opens; the win's show
    /// starts.
    void Awake() override;
    /// The base step, the cheer, the reward label and the gift.
    void OnShowCompleted() override;
};
