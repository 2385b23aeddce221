#include "game/panels/OutOfHeartPanel.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/flow/UIManager.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"

namespace {

template <class T>
void SetShown(const eng::Handle<T>& h, bool on) {
    if (T* c = h.Get()) c->gameObject()->SetActive(on);
}

void SetLabel(const eng::Handle<eng::ui::Text>& h, std::string text) {
    if (eng::ui::Text* t = h.Get()) t->SetText(std::move(text));
}

}  // namespace

// Subscribed from construction rather than activation, so the event can open the offer while the
// box is hidden.
OutOfHeartPanel::OutOfHeartPanel() {
    noHeartToken_ = Game::UIManager::NoHeartForNextLevel().Subscribe([this] { BuyHeart(); });
}

// The callback captures `this`, so it must not outlive the panel.
OutOfHeartPanel::~OutOfHeartPanel() {
    Game::UIManager::NoHeartForNextLevel().Unsubscribe(noHeartToken_);
}

void OutOfHeartPanel::SetButtons(bool claim, bool video, bool coins) {
    SetShown(claimButton, claim);
    SetShown(vidoButton, video);
    SetShown(coinButton, coins);
}

void OutOfHeartPanel::SHOW(Data _data, Action oncomplete) {
    action = std::move(oncomplete);
    data = std::move(_data);
    // Read from `data`, because `_data` has just been moved from.
    SetButtons(false, !data->videoButton, data->Coins > 0);
    SetData(*data);
}

void OutOfHeartPanel::SHOW(Data _data) {
    action = nullptr;
    data = std::move(_data);
    SetButtons(true, false, false);
    SetData(*data);
}

void OutOfHeartPanel::SHOW(std::string _title, std::string _description, eng::SpritePtr _icon) {
    // With no record, the coin handler and both heart timer paths return early.
    data.reset();
    SetButtons(true, false, false);
    SetLabel(title, std::move(_title));
    SetLabel(description, std::move(_description));
    if (eng::ui::Image* i = icon.Get()) {
        const bool has = _icon != nullptr;
        i->SetSprite(std::move(_icon));
        if (has) FitPicture(*i);
        i->gameObject()->SetActive(has);
    }
    SetShown(TimerText, false);
    gameObject()->SetActive(true);
    SetLabel(hit, "");
}

void OutOfHeartPanel::FitPicture(eng::ui::Image& image) const {
    // The native size comes first because the scale below is worked out from it.
    image.SetNativeSize();
    // Any picture (a shop item's) gets the room of the panel's own pictures, never more, so
    // a tall one stays clear of the heading.
    if (icons.empty() || !icons.front()) return;
    auto* rect = image.gameObject()->GetComponent<eng::ui::RectTransform>();
    if (!rect) return;
    const eng::Vec2 size = rect->SizeDelta();
    const float room = float(std::max(icons.front()->Width(), icons.front()->Height()));
    // The longer side decides and 1 is the cap: with room 200, a 400x300 picture becomes 200x150,
    // while a 100x50 one keeps its size.
    const float scale = std::min(1.f, room / std::max(size.x, size.y));
    rect->SetSizeDelta({size.x * scale, size.y * scale});
}

void OutOfHeartPanel::SetData(const Data& d) {
    SetLabel(title, d.Title);
    SetLabel(description, d.Description);
    if (eng::ui::Image* i = icon.Get(); i && !icons.empty()) {
        // Non-negative modulo: a negative number picks from the end instead of failing.
        const int n = int(icons.size());
        // With 7 pictures, -1 gives (-1 + 7) % 7 = 6 and 9 gives 2.
        i->SetSprite(icons[std::size_t(((d.Icon % n) + n) % n)]);
        i->gameObject()->SetActive(true);
        i->SetNativeSize();
    }
    SetLabel(coin, std::to_string(d.Coins));
    SetShown(TimerText, d.isTimer);
    gameObject()->SetActive(true);
    SetLabel(hit, d.hint);
}

void OutOfHeartPanel::Hide() {
    SharedUIManager::OnClickSound();
    gameObject()->SetActive(false);
}

void OutOfHeartPanel::OnCoinsPurchase() {
    SharedUIManager::OnClickSound();
    if (!data) return;
    // The price is taken and the delivery stored in one transaction, only if the coins are
    // there when it is made.
    if (!Economy::Buy(data->Coins, data->delivery)) {
        // The first offer and its action are dropped; the player opens it again later.
        Data shortfall;
        shortfall.Title = "FREE COINS";
        shortfall.Description = "Not enough coins: watch a video to get 50 free coins";
        shortfall.Icon = kIconCoins;
        shortfall.Coins = 0;
        shortfall.delivery = Economy::Delivery::Coins(Economy::kShortfallCoins);
        SHOW(shortfall, nullptr);
        return;
    }
    // A copy: the action may open another offer here, which replaces `action` while it runs.
    Action paid = action;
    paidCoins = data->Coins;
    Hide();
    if (paid) paid();
}

void OutOfHeartPanel::OnWatchVideoPurchase() {
    SharedUIManager::OnClickSound();
    AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        ShowNoVideo();
        return;
    }
    // The ad service calls its latest callback again on any later reward or failed show;
    // one request gets one answer, so a reward is never paid twice nor followed by the
    // no-video message.
    auto answered = std::make_shared<bool>(false);
    eng::Handle<OutOfHeartPanel> self(this);
    ads->Rewarded([self, answered](bool rewarded) {
        OutOfHeartPanel* panel = self.Get();
        if (*answered || !panel) return;
        *answered = true;
        if (!rewarded) {
            panel->ShowNoVideo();
            return;
        }
        Action paid = panel->action;
        panel->paidCoins = 0;
        if (panel->data) Economy::Deliver(panel->data->delivery);
        panel->Hide();
        if (paid) paid();
    });
}

void OutOfHeartPanel::ShowNoVideo() {
    Data d;
    d.Title = kNoVideoTitle;
    d.Description = kNoVideoText;
    d.Icon = kIconVideo;
    d.Coins = 100;
    SHOW(d);
}

void OutOfHeartPanel::BuyHeart() {
    Data d;
    d.Title = "GET HEARTS";
    d.Description = "Watch a video or pay coins to get hearts";
    d.Icon = kIconHeart;
    d.Coins = Economy::kHeartPrice;
    d.isTimer = true;
    d.delivery = Economy::Delivery::Hearts(Economy::kHeartsPerOffer);
    SHOW(d, nullptr);
}

void OutOfHeartPanel::OnHeartUpdate() {
    // `TopbarPanel::UpdateHeart` calls this whenever it finds a heart, so the timer check keeps
    // unrelated messages open.
    if (data && data->isTimer) gameObject()->SetActive(false);
}

void OutOfHeartPanel::Update() {
    if (!data || !data->isTimer) return;
    eng::ui::Text* timer = TimerText.Get();
    if (!timer || !timer->gameObject()->ActiveSelf()) return;
    TopbarPanel* bar = SharedPanels::topBar();
    if (!bar) return;
    if (!bar->updateHeartTime) {
        OnHeartUpdate();
        return;
    }
    timer->SetText(bar->timerText());
}
