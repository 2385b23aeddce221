/*
 * Animates the win from a single clock: Pose works out the stars, coins, reward and bar from
 * time_, remembering only which coins have taken off and the reward last written. Play resets that
 * state and enables updates, Update advances the clock, and Finish jumps it to the end. Pose
 * itself detects the end and switches updating off, so a skipped show and a full one stop the same
 * way.
 */
#include "game/panels/WinShow.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"

float WinShow::CoinsStart(int earned) {
    return kFirstStar + kStarStep * float(std::max(0, earned - 1)) + kStarPop * 0.5f;
}

// The longest of three tracks. For 3 stars and 5 coins the stars end at 0.9 s, the bar at 1.325 s
// and the last coin at 1.495 s, which wins; with 2 coins the bar would end last.
float WinShow::Length(int earned, int coinCount) {
    const float stars = earned > 0 ? kFirstStar + kStarStep * float(earned - 1) + kStarPop : 0;
    const float start = CoinsStart(earned);
    const float coins = start + kCoinStep * float(std::max(0, coinCount - 1)) + kCoinFlight;
    return std::max({stars, coins, start + kBarFill});
}

void WinShow::Play(int earned, int paid, float barFrom, float barTo) {
    earned_ = std::clamp(earned, 0, int(stars.size()));
    paid_ = paid;
    barFrom_ = barFrom;
    barTo_ = barTo;
    time_ = 0;
    // No real count is -1, so the first Pose writes the reward even when it is 0.
    shown_ = -1;
    coinsLaunched_ = 0;
    playing_ = true;
    for (auto& coin : coins)
        if (coin) coin->gameObject()->SetActive(false);
    SetEnabled(true);
    Pose();
}

void WinShow::Finish() {
    if (!playing_) return;
    time_ = Length(earned_, int(coins.size()));
    coinsLaunched_ = int(coins.size());
    Pose();
}

void WinShow::Update() {
    if (!playing_) {
        SetEnabled(false);
        return;
    }
    // The tap that skips may also press a button: that button answers as it would anyway.
    if (eng::Input::GetMouseButtonDown(0)) {
        Finish();
        return;
    }
    time_ += eng::Time::DeltaTime();
    Pose();
}

void WinShow::Pose() {
    // The earned stars light up one after another, springing from under their size.
    for (int i = 0; i < earned_; ++i) {
        eng::ui::Image* star = stars[std::size_t(i)].Get();
        if (!star) continue;
        const float u = (time_ - kFirstStar - kStarStep * float(i)) / kStarPop;
        // A waiting star keeps its full size in the unlit tint, then drops to 0.4 as it lights and
        // springs back to 1.
        const float s = u < 0 || u >= 1 ? 1.f : 0.4f + 0.6f * eng::Evaluate(eng::Ease::OutBack, u);
        star->transform().SetLocalScale({s, s, 1});
        star->SetColor(u < 0 ? unlit : eng::Color::White());
    }

    // Each coin takes off in turn and lands on the reward's coin, which counts it in.
    const float start = CoinsStart(earned_);
    int landed = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        eng::Animator* coin = coins[i].Get();
        const float off = start + kCoinStep * float(i);
        if (time_ >= off + kCoinFlight) {
            ++landed;
            if (coin) coin->gameObject()->SetActive(false);
        } else if (time_ >= off && int(i) >= coinsLaunched_) {
            coinsLaunched_ = int(i) + 1;
            if (coin) {
                coin->gameObject()->SetActive(true);
                // Starts the flight part-way in when the frame came late: 0.09 s past take-off
                // begins at 0.2, so the coin still lands on time.
                coin->Play("Fly", std::min(1.f, (time_ - off) / kCoinFlight));
            }
        }
    }
    const int count = int(coins.size());
    int shown = paid_ * landed / std::max(1, count);
    // With no coins this holds from the first frame, so the reward waits at 0 until the coins'
    // start time and then jumps to the full amount.
    if (landed >= count) shown = count == 0 && time_ < start ? 0 : paid_;
    if (shown != shown_) {
        shown_ = shown;
        if (reward) reward->SetText(rewardText ? rewardText(shown) : std::to_string(shown));
    }

    if (eng::ui::Image* fill = bar.Get()) {
        const float u = (time_ - start) / kBarFill;
        fill->SetFillAmount(barFrom_ + (barTo_ - barFrom_) * eng::Evaluate(eng::Ease::OutCubic, u));
    }

    if (time_ >= Length(earned_, int(coins.size()))) {
        playing_ = false;
        SetEnabled(false);
    }
}
