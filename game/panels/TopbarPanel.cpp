#include "game/panels/TopbarPanel.h"

#include "engine/core/Log.h"
#include "game/board/LevelManager.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"
#include "game/ui/Utilities.h"

namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;

}  // namespace

TopbarPanel::Clock::TimePoint TopbarPanel::StartTime() {
    return PrefManager::GetDateTime(keys::CurrentDayTime.name).value_or(Clock::Now());
}

void TopbarPanel::SetStartTime(Clock::TimePoint value) {
    PrefManager::SetDateTime(keys::CurrentDayTime.name, value);
}

TopbarPanel::TopbarPanel() {
    // From creation, not from the first activation: the store's writes reach the counters
    // (and a waiting heart offer) while the bar has never been shown.
    coinsToken_ = ResourceManager::CoinsChanged().Subscribe([this](int) { UpdateCoins(); });
    heartsToken_ = ResourceManager::HeartsChanged().Subscribe([this](int) { UpdateHeart(); });
    wonToken_ = LevelManager::LevelCompleted().Subscribe([this] { Show(false, false); });
}

TopbarPanel::~TopbarPanel() {
    ResourceManager::CoinsChanged().Unsubscribe(coinsToken_);
    ResourceManager::HeartsChanged().Unsubscribe(heartsToken_);
    LevelManager::LevelCompleted().Unsubscribe(wonToken_);
}

eng::Event<>& TopbarPanel::BackPressed() {
    static eng::Event<> event;
    return event;
}

void TopbarPanel::Show(bool value, bool _isGameplay) {
    isGameplay = _isGameplay;
    gameObject()->SetActive(value);
}

void TopbarPanel::OnEnable() {
    if (caughtUp_) return;
    caughtUp_ = true;
    CatchUp();
}

void TopbarPanel::OnDisable() {
    // Only the next run reads this; the countdown of this run keeps StartTime_. While the
    // countdown runs its own reference is stored, so the time already waited toward the next
    // heart survives a restart; with full hearts there is nothing to wait for and the moment
    // of leaving is stored.
    SetStartTime(caughtUp_ && updateHeartTime ? StartTime_ : Clock::Now());
}

void TopbarPanel::CatchUp() {
    StartTime_ = StartTime();
    timespan = Clock::Now() - StartTime_;
    // Components within their unit, truncated toward zero, so a backwards clock reads negative.
    const long long total = duration_cast<seconds>(timespan).count();
    eng::Log::Debug("Time :", (total / 60) % 60, ":", (total / 3600) % 24, ":", total / 86400);

    Apply(HeartRefill::CatchUp(ResourceManager::Heart(), StartTime_, Clock::Now()));
    UpdateHeart();
    UpdateCoins();
}

void TopbarPanel::Update() {
    if (!updateHeartTime) return;
    if (eng::ui::Text* t = heartTime.Get())
        t->SetText(timerText());
    else
        timerText();
    // The stored hearts are read only once a heart can be due: until then the rule gives
    // nothing whatever they are, and a read a frame is a store query a frame. Read then, a
    // heart another running copy spent or got meanwhile still counts.
    const Clock::TimePoint now = Clock::Now();
    if (HeartRefill::Due(StartTime_, now))
        Apply(HeartRefill::Tick(ResourceManager::Heart(), StartTime_, now));
}

void TopbarPanel::Apply(const HeartRefill::Result& refill) {
    if (!refill.refilled) return;
    StartTime_ = refill.reference;
    // Added as a difference in one transaction: a heart another instance spent meanwhile
    // stays spent.
    ResourceManager::AddHearts(refill.hearts - ResourceManager::Heart());
}

void TopbarPanel::UpdateHeart() {
    const int hearts = ResourceManager::Heart();
    const bool full = hearts == ResourceManager::kMaxHearts;
    if (auto* t = heartCount.Get()) t->SetText(Utilities::ShortNumber(hearts));
    updateHeartTime = !full;
    if (auto* t = heartTime.Get()) t->SetText(full ? "FULL" : "05:00");
    if (hearts > 0)
        if (OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel()) offer->OnHeartUpdate();
}

void TopbarPanel::UpdateCoins() {
    // Shortened, so that a large balance stays clear of the pill's plus.
    if (auto* t = coinCount.Get()) t->SetText(Utilities::ShortNumber(ResourceManager::Coins()));
}

std::string TopbarPanel::timerText() {
    timespan = Clock::Now() - StartTime_;
    // Shown within 0 .. 4:59 elapsed: a clock set back (reference in the future) or a bar
    // that was hidden past the five minutes would otherwise print "04 : 89" or "-1 : 59".
    long long elapsed = duration_cast<seconds>(timespan).count();
    const long long last = duration_cast<seconds>(kHeartInterval).count() - 1;
    elapsed = elapsed < 0 ? 0 : (elapsed > last ? last : elapsed);
    // The text changes once a second; the frames in between show the one made for it.
    if (elapsed != timerSecond_) {
        timerSecond_ = elapsed;
        timerText_ = Utilities::TwoDigits(4 - elapsed / 60) + " : " +
                     Utilities::TwoDigits(59 - elapsed % 60);
    }
    return timerText_;
}

void TopbarPanel::Back(bool value) {
    if (auto* b = backButton.Get()) b->SetActive(value);
}

void TopbarPanel::OnBackButton() {
    SharedUIManager::OnClickSound();
    BackPressed().Raise();
}

void TopbarPanel::OnSettingClick() {
    SharedUIManager::OnClickSound();
    if (isGameplay) {
        // A second tap while it is open (or still closing) changes nothing.
        if (::PausePanel* pause = SharedPanels::PausePanel(); pause && !pause->Showing())
            pause->Show(true);
    } else if (SettingPanel* settings = SharedPanels::settingPanel()) {
        settings->Show(true);
    }
}

void TopbarPanel::CoinStore() {
    SharedUIManager::OnClickSound();
    OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
    if (!offer) return;
    OutOfHeartPanel::Data d;
    d.Title = "FREE COINS";
    d.Description = "Watch a video to get 50 free coins";
    d.Icon = OutOfHeartPanel::kIconCoins;
    d.Coins = 0;
    d.delivery = Economy::Delivery::Coins(Economy::kFreeCoins);
    offer->SHOW(d, nullptr);
}

void TopbarPanel::HeartStore() {
    SharedUIManager::OnClickSound();
    OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
    if (!offer) return;
    if (ResourceManager::Heart() < ResourceManager::kMaxHearts) {
        offer->BuyHeart();
        return;
    }
    OutOfHeartPanel::Data d;
    d.Title = "FULL HEARTS";
    d.Description = "Your hearts are full. Let's play!";
    d.Icon = OutOfHeartPanel::kIconHeart;
    offer->SHOW(d);
}
