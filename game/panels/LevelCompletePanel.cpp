#include "game/panels/LevelCompletePanel.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/board/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/WinShare.h"
#include "game/progress/Economy.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/Utilities.h"

namespace {

int PlayedLevelNo() {
    const LevelManager* board = LevelManager::Instance();
    return board ? board->LevelNo() : 0;
}

void ShowMessage(OutOfHeartPanel::Data data) {
    if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->SHOW(std::move(data));
}

Economy::WinPay WinPaid() {
    const LevelManager* board = LevelManager::Instance();
    return board ? board->WinPaid() : Economy::WinPay{};
}

constexpr int kChapterLength = Economy::kChapterLength;

}  // namespace

std::string LevelCompletePanel::RewardText(int coins) {
    return coins < 10'000 ? std::to_string(coins) : Utilities::ShortNumber(coins);
}

int LevelCompletePanel::ChapterDone(int completed) {
    if (completed <= 0) return 0;
    return completed - (Economy::ChapterEnd(completed) - kChapterLength);
}

const std::vector<std::string>& LevelCompletePanel::CheersFor(int stars) const {
    if (stars <= 1 && !_toastsOneStar.empty()) return _toastsOneStar;
    if (stars == 2 && !_toastsTwoStars.empty()) return _toastsTwoStars;
    return _toasts;
}

void LevelCompletePanel::ShowGiftProgress() {
    const int done = ChapterDone(ResourceManager::GetCompletedLevel());
    if (giftLevel) giftLevel->SetText(std::to_string(done) + "/" + std::to_string(kChapterLength));
    const bool filling = winShow && winShow->Playing();
    if (giftFiller && !filling) giftFiller->SetFillAmount(float(done) / float(kChapterLength));
    if (giftReward) giftReward->SetText("+" + std::to_string(Economy::kChapterReward));
}

void LevelCompletePanel::Awake() {
    // The same two-digit number as the game screen's level badge, so the two read alike.
    if (_txtLevel) _txtLevel->SetText("Level " + Utilities::TwoDigits(PlayedLevelNo()));
    const LevelManager* board = LevelManager::Instance();
    LightStars(stars, board ? board->Stars() : 0);
    // The win is stored (and paid) before the panel opens: the bar reads right from its
    // first frame, and the panel shows what the store already holds.
    ShowGiftProgress();
    completeReward = WinPaid().level;
    if (WinShow* show = winShow.Get()) {
        // The bar fills by the level just won; a level replayed behind the progress moved
        // nothing, and nothing fills.
        const int completed = ResourceManager::GetCompletedLevel();
        const float to = float(ChapterDone(completed)) / float(kChapterLength);
        const float from = PlayedLevelNo() == completed ? to - 1.f / float(kChapterLength) : to;
        show->Play(board ? board->Stars() : 0, completeReward, std::max(0.f, from), to);
    }
}

void LevelCompletePanel::LightStars(const std::vector<eng::Handle<eng::ui::Image>>& stars,
                                    int earned) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (eng::ui::Image* star = stars[i].Get())
            star->SetColor(int(i) < earned ? eng::Color::White() : kUnlitStar);
}

void LevelCompletePanel::OnShowCompleted() {
    ShowHidable::OnShowCompleted();
    if (_toastTxt) {
        const LevelManager* board = LevelManager::Instance();
        _toastTxt->SetText(Utilities::GetRandom(CheersFor(board ? board->Stars() : 3)));
        _toastTxt->gameObject()->SetActive(true);
    }
    // The win's show counts the reward up itself, to the same number.
    if (_rewardText && !(winShow && winShow->Playing()))
        _rewardText->SetText(RewardText(completeReward));
    SetGift();
}

void LevelCompletePanel::SetGift() {
    ShowGiftProgress();
    // The win paid the chapter (only the level that closes it does; an older level replayed
    // leaves the progress where it is and pays nothing): say so.
    if (WinPaid().chapter > 0) {
        ShowMessage(OutOfHeartPanel::Data::Make("Chapter Reward", "Claim your chapter reward!",
                                                OutOfHeartPanel::kIconCoins));
    }
}

bool LevelCompletePanel::Answers() const {
    return CurrentShowState() == ShowState::Show;
}

void LevelCompletePanel::OnDoubleReward() {
    if (!Answers()) return;
    SharedUIManager::OnClickSound();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        eng::Log::Warning("double reward: no ads manager");
        return;
    }
    // The ads manager keeps this callback after the scene is gone and may call it again for a
    // later reward, so it must not reach a destroyed panel.
    // It may also answer twice for one video (a reward, then a failed show); only the first
    // answer counts, so one video never pays twice.
    eng::Handle<LevelCompletePanel> self(this);
    auto answered = std::make_shared<bool>(false);
    ads->Rewarded([self, answered](bool rewarded) {
        if (!self || *answered) return;
        *answered = true;
        if (!rewarded) {
            ShowMessage(OutOfHeartPanel::Data::Make(OutOfHeartPanel::kNoVideoTitle,
                                                    OutOfHeartPanel::kNoVideoText,
                                                    OutOfHeartPanel::kIconVideo, 100));
            return;
        }
        if (WinShow* show = self->winShow.Get()) show->Finish();
        Economy::Pay(self->completeReward);
        // Each video doubles again; past 30 doublings the sum would leave an int.
        self->completeReward =
            self->completeReward > INT_MAX / 2 ? INT_MAX : self->completeReward * 2;
        if (self->_rewardText) self->_rewardText->SetText(RewardText(self->completeReward));
        ShowMessage(OutOfHeartPanel::Data::Make("DOUBLE REWARD", "Your reward is doubled!",
                                                OutOfHeartPanel::kIconCoins));
    });
}

void LevelCompletePanel::OnClickContinue() {
    if (!Answers()) return;
    SharedUIManager::OnClickSound();
    if (Game::UIManager* screen = Game::UIManager::Instance()) screen->LoadNextLevel();
}

void LevelCompletePanel::OnClickShare() {
    if (!Answers()) return;
    SharedUIManager::OnClickSound();
    const LevelManager* board = LevelManager::Instance();
    const bool shared = board && WinShare::Share("level " + std::to_string(board->LevelNo()));
    if (_toastTxt && shared) {
        _toastTxt->SetText("COPIED!");
        _toastTxt->gameObject()->SetActive(true);
    }
}

void LevelCompletePanel::OnClickMainMenu() {
    if (!Answers()) return;
    SharedUIManager::OnClickSound();
    Korvane::GameManager::LoadScene(Korvane::GameManager::kMenuScene, true, kMenuCoverSpeed);
    ::PausePanel* pause = SharedPanels::PausePanel();
    if (pause && pause->Showing() && pause->CurrentShowState() != ShowState::HideAnimation)
        pause->Hide(true);
}
