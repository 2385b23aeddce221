#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Economy.h"

/// The game's one offer and message box, shared by every screen. The offer form sells
/// something for coins, a watched video or either; the information form shows a message
/// with a claim button; the picture form shows a title, a text and any picture. It is not
/// animated: showing activates it at once and hiding deactivates it at once. Every SHOW
/// replaces the whole content.
class OutOfHeartPanel : public eng::Component {
public:
    /// What an offer or message shows, filled by the caller.
    struct Data {
        std::string Title;
        std::string Description;
        /// Which picture of `icons`, taken modulo their number.
        int Icon = 0;
        /// The coin price; 0 or less shows no coin button.
        int Coins = 0;
        /// The heart offer: shows the heart countdown and closes once a heart is available.
        bool isTimer = false;
        std::string hint;
        /// Yes hides the video button.
        bool videoButton = false;
        /// What the offer hands over in the store: with the coins in one transaction, or
        /// alone after a watched video. `action` then does what the offer changes in play.
        Economy::Delivery delivery;

        /// A record with these texts, picture and price; the other fields keep their defaults.
        static Data Make(std::string title, std::string description, int icon, int coins = 0,
                         std::string hint = {}) {
            Data d;
            d.Title = std::move(title);
            d.Description = std::move(description);
            d.Icon = icon;
            d.Coins = coins;
            d.hint = std::move(hint);
            return d;
        }
    };
    using Action = std::function<void()>;

    // The pictures of `icons`, by index.
    static constexpr int kIconHeart = 0, kIconUndo = 1, kIconExtraTube = 2, kIconReset = 3,
                         kIconCoins = 4, kIconVideo = 5, kIconHint = 6;
    /// What the player reads when no video can be shown.
    static constexpr const char* kNoVideoTitle = "NO VIDEO";
    static constexpr const char* kNoVideoText =
        "Sorry, no video is available right now. Check your internet connection!";

    /// Run when the offer is paid for, after its delivery is stored.
    Action action;
    /// The coins the offer being paid took: its price after the coin button, 0 after a
    /// video. Set before `action` runs, so the action can hand them back if it cannot deliver.
    int paidCoins = 0;
    /// The record shown; none in the picture form.
    std::optional<Data> data;

    // Set where the panel is built.
    eng::Handle<eng::ui::Text> title, description, hit;
    eng::Handle<eng::ui::Text> TimerText;
    eng::Handle<eng::ui::Image> icon;
    eng::Handle<eng::ui::Text> coin;
    std::vector<eng::SpritePtr> icons;
    eng::Handle<eng::ui::Button> vidoButton, coinButton, claimButton;

    /// Offer form: the buttons the record asks for, and `oncomplete` once it is paid.
    void SHOW(Data _data, Action oncomplete);
    /// Information form: the message and the claim button only.
    void SHOW(Data _data);
    /// Picture form: a heading, a text and a picture (none hides it); keeps `action`.
    void SHOW(std::string _title, std::string _description, eng::SpritePtr _icon);
    /// Displays `d` and activates the panel.
    void SetData(const Data& d);
    /// Plays the click sound and closes the panel.
    void Hide();

    /// Coin button: buys the delivery for the price (`Economy::Buy`), or turns into the
    /// free-coin offer when coins are short.
    void OnCoinsPurchase();
    /// Video button: asks for a rewarded video and delivers on the reward.
    void OnWatchVideoPurchase();
    /// Opens the heart offer when the game flow finds no heart for the next level.
    OutOfHeartPanel();
    ~OutOfHeartPanel() override;

    /// Opens the heart offer: two hearts for 100 coins or a video.
    void BuyHeart();
    /// A heart became available: a heart offer closes (without sound).
    void OnHeartUpdate();

protected:
    /// The heart offer's countdown, read from the top bar.
    void Update() override;

private:
    void SetButtons(bool claim, bool video, bool coins);
    /// The picture form's picture at its own size, shrunk to the room of `icons` if larger.
    void FitPicture(eng::ui::Image& image) const;
    /// The message that replaces an offer when no video can be shown.
    void ShowNoVideo();

    eng::Event<>::Token noHeartToken_ = 0;
};
