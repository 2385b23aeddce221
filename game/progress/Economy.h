#pragma once
#include <string>

#include "engine/store/StoredValue.h"

/// The game's prices and rewards, and the only code that pays or charges coins for them.
/// Every operation is one store transaction that checks and changes together: a price is
/// taken only if the coins are there at that moment (under the store's write lock, so two
/// copies of the game buying at once never spend the same coins), and what it buys is stored
/// with the payment, so a purchase is never half made. Panels call these and show the result.
class Economy {
public:
    // --- prices ---
    /// An undo refill, a reset, an extra tube or a hint.
    static constexpr int kBoosterPrice = 100;
    /// The heart offer: this many hearts for this many coins.
    static constexpr int kHeartPrice = 100;
    static constexpr int kHeartsPerOffer = 2;
    /// Undo charges after a refill (and at each level's start).
    static constexpr int kFreeUndos = 2;
    /// SHOW (the way to the win played on the board) costs what a hint costs the first time
    /// on a board and nothing more on that board; a hint bought there does not count.
    static constexpr int ShowPrice(bool paidOnThisBoard) {
        return paidOnThisBoard ? 0 : kBoosterPrice;
    }

    // --- rewards ---
    /// Coins for a won level; a watched double-reward video pays the shown reward again.
    static constexpr int kLevelReward = 20;
    /// Levels per chapter, and the coins paid by the win that completes one.
    static constexpr int kChapterLength = 20;
    static constexpr int kChapterReward = 100;
    /// A video watched when the coins fall short of a price.
    static constexpr int kShortfallCoins = 50;
    /// The top bar's free-coin video.
    static constexpr int kFreeCoins = 50;

    /// What a purchase hands over in the store, made in the purchase's transaction. Buying a
    /// booster that lives only on the board (a tube, a hint, a reset) stores nothing.
    struct Delivery {
        eng::StoreTransaction ops;

        static Delivery Nothing() { return {}; }
        /// `n` hearts more, kept within the most a player holds.
        static Delivery Hearts(int n);
        /// The undo charges set to `n`.
        static Delivery UndoCharges(int n);
        /// The shop item named `itemKey` unlocked.
        static Delivery Unlock(const std::string& itemKey);
        /// `n` coins (a reward for a watched video).
        static Delivery Coins(int n);
    };

    /// Takes `price` coins if the player holds them and makes `what` in the same transaction.
    /// False when the coins fall short: then nothing is taken and nothing delivered.
    static bool Buy(int price, const Delivery& what);
    /// Makes `what` without payment (it was paid for with a video).
    static void Deliver(const Delivery& what);
    /// Pays a reward of `coins`.
    static void Pay(int coins);

    /// What a won level paid.
    struct WinPay {
        int level = 0;    ///< the level's coins
        int chapter = 0;  ///< the chapter's coins, when the win completed one
        int Total() const { return level + chapter; }
    };
    /// A won level `lvl` with `stars` (1 to 3): the progress (never lowered), the level's best
    /// stars, its coins and, when `lvl` closes a chapter and no later level is completed yet,
    /// the chapter's coins, all in one transaction at the moment of the win, so a game ended
    /// right after the win has been paid.
    static WinPay Win(int lvl, int stars);

    /// The chapter end for `completed` levels: the smallest multiple of the chapter length
    /// that is at least `completed`, and at least one chapter.
    static int ChapterEnd(int completed);
};
