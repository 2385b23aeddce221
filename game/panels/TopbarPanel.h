#pragma once
#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/progress/HeartRefill.h"

/// The strip above the menu and the game screen: coins, hearts and the countdown to the next
/// free heart, with the settings (pause on the game screen), back, coin and heart buttons.
///
/// It runs the heart refill (the rule is `HeartRefill`): the countdown every frame while it
/// is shown, and once per run, when it is first shown, the catch-up for the time the game
/// was away. Whenever it is deactivated (hidden, or
/// torn down when the game closes) the next run's reference is stored: the countdown's own
/// while hearts are below the maximum, the current time while they are full.
class TopbarPanel : public eng::Component {
public:
    using Clock = eng::WallClock;
    using Duration = Clock::TimePoint::duration;

    static constexpr auto kHeartInterval = HeartRefill::kInterval;
    /// Away this long or longer, every heart comes back.
    static constexpr int kFullRefillMinutes = HeartRefill::kFullRefillMinutes;

    // Set where the top bar is built.
    eng::Handle<eng::ui::Text> coinCount;
    eng::Handle<eng::ui::Text> heartCount;
    /// "FULL", the placeholder "05:00", or the running countdown.
    eng::Handle<eng::ui::Text> heartTime;
    eng::Handle<eng::GameObject> backButton;

    /// The countdown runs: hearts were below the maximum at the last heart refresh.
    bool updateHeartTime = false;
    /// Now minus the reference time, as last computed.
    Duration timespan{};
    /// The countdown's reference time, in memory.
    Clock::TimePoint StartTime_{};
    /// Shown on the game screen rather than the menu.
    bool isGameplay = false;

    /// Listens to the store's coin and heart changes, and to the win, which takes the bar away.
    TopbarPanel();
    ~TopbarPanel() override;

    /// Raised by the back button; the screen that is current decides what back means.
    static eng::Event<>& BackPressed();

    /// Remembers the screen kind, then shows or hides the whole bar.
    void Show(bool value, bool _isGameplay);
    /// Refreshes the heart count and countdown state; closes a waiting heart offer once a
    /// heart is available.
    void UpdateHeart();
    void UpdateCoins();
    /// Recomputes `timespan` and returns the countdown, "04 : 59" down to "00 : 00".
    std::string timerText();
    /// Shows or hides the back button.
    void Back(bool value);

    // Button handlers.
    void OnBackButton();
    /// Settings in the menu, the pause panel on the game screen.
    void OnSettingClick();
    /// The free-coin offer: a video for 50 coins.
    void CoinStore();
    /// The heart offer, or a message when the hearts are full.
    void HeartStore();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// The stored reference time; the current time when none is stored or it cannot be read.
    static Clock::TimePoint StartTime();
    static void SetStartTime(Clock::TimePoint value);
    /// Hearts owed for the time the game was away.
    void CatchUp();
    /// Stores what the refill rule gave: the hearts, and the restarted reference.
    void Apply(const HeartRefill::Result& refill);

    bool caughtUp_ = false;
    /// The countdown last made by timerText and the elapsed second it was made for.
    std::string timerText_;
    long long timerSecond_ = -1;
    eng::Event<int>::Token coinsToken_ = 0;
    eng::Event<int>::Token heartsToken_ = 0;
    eng::Event<>::Token wonToken_ = 0;
};
