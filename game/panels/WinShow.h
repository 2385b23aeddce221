#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The win's show on the level-complete panel, started as the panel opens: the earned stars
/// pop one after another, then coins fly from the stars into the reward's coin while the
/// reward counts up to what the win paid, and the chapter bar fills from where the level
/// before left it. A tap anywhere ends it at once. It holds nothing back: the panel's
/// buttons answer as soon as the panel is open, as they do without it. Once it has ended it
/// stops updating and changes nothing, so a still panel draws nothing.
class WinShow : public eng::Component {
public:
    // Set where the panel is built.
    /// The three stars, left to right; their rest scale is 1. An earned star waits in the
    /// `unlit` tint until it pops, lit.
    std::vector<eng::Handle<eng::ui::Image>> stars;
    eng::Color unlit{0.32f, 0.32f, 0.42f, 0.5f};
    /// The flying coins, built inactive at the reward's coin, each with a "Fly" state that
    /// brings it there from over the stars in `kCoinFlight` seconds.
    std::vector<eng::Handle<eng::Animator>> coins;
    eng::Handle<eng::ui::Text> reward;
    /// How the reward reads (plain digits unless set).
    std::function<std::string(int)> rewardText;
    eng::Handle<eng::ui::Image> bar;

    // Seconds: the first star pops as the panel has nearly grown to its size (0.25 s).
    static constexpr float kFirstStar = 0.15f;
    static constexpr float kStarStep = 0.2f;
    static constexpr float kStarPop = 0.35f;
    static constexpr float kCoinStep = 0.08f;
    static constexpr float kCoinFlight = 0.45f;
    static constexpr float kBarFill = 0.6f;

    /// Starts the show: the first `earned` stars pop, the reward counts up to `paid` and the
    /// bar fills from `barFrom` to `barTo`. Poses its first frame at once.
    void Play(int earned, int paid, float barFrom, float barTo);
    /// Ends the show now: the stars at rest, no coin in flight, the reward and the bar at
    /// their ends.
    void Finish();
    bool Playing() const { return playing_; }
    /// When the coins set off, after the last earned star has begun to pop.
    static float CoinsStart(int earned);
    /// The whole show's length for `earned` stars and `coinCount` coins.
    static float Length(int earned, int coinCount);

protected:
    void Update() override;

private:
    void Pose();

    float time_ = 0;
    int earned_ = 0, paid_ = 0;
    float barFrom_ = 0, barTo_ = 0;
    int shown_ = -1;  // the reward last written
    int coinsLaunched_ = 0;
    bool playing_ = false;
};
