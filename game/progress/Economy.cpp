#include "game/progress/Economy.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/store/SettingsStore.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/progress/StoreOps.h"

namespace {

// Coins come in with TotalCoins (everything ever earned), and never go below nothing.
void AddEarned(eng::StoreTransaction& t, int coins) {
    t.push_back(storeops::Add(keys::TotalCoins, coins, INT_MIN, INT_MAX));
    t.push_back(storeops::Add(keys::Coins, coins, 0, INT_MAX));
}

bool Touches(const eng::StoreTransaction& t, const char* key) {
    return std::any_of(t.begin(), t.end(), [&](const eng::StoreOp& op) { return op.key == key; });
}

// The top bar and the offers follow the stored balance through these events.
void Announce(const eng::StoreTransaction& t) {
    if (Touches(t, keys::Coins.name))
        ResourceManager::CoinsChanged().Raise(ResourceManager::Coins());
    if (Touches(t, keys::GameHeart.name))
        ResourceManager::HeartsChanged().Raise(ResourceManager::Heart());
}

}  // namespace

Economy::Delivery Economy::Delivery::Hearts(int n) {
    return {{storeops::Add(keys::GameHeart, n, 0, ResourceManager::kMaxHearts)}};
}

Economy::Delivery Economy::Delivery::UndoCharges(int n) {
    return {{storeops::SetInt(keys::GameUndo.name, n)}};
}

Economy::Delivery Economy::Delivery::Unlock(const std::string& itemKey) {
    return {{storeops::SetInt(PrefManager::Name(keys::Unlocked, itemKey), 1)}};
}

Economy::Delivery Economy::Delivery::Coins(int n) {
    Delivery d;
    AddEarned(d.ops, n);
    return d;
}

bool Economy::Buy(int price, const Delivery& what) {
    if (price <= 0) {
        Deliver(what);
        return true;
    }
    eng::StoreTransaction t;
    // "Take the price only if at least the price is there", checked by the store under the
    // lock that makes the change.
    t.push_back(storeops::OnlyIf(storeops::Add(keys::Coins, -price, 0, INT_MAX), keys::Coins, price,
                                 INT_MAX, true));
    t.insert(t.end(), what.ops.begin(), what.ops.end());
    if (!eng::SettingsStore::Current().ChangeIf(t)) return false;
    Announce(t);
    return true;
}

void Economy::Deliver(const Delivery& what) {
    if (what.ops.empty()) return;
    eng::SettingsStore::Current().Change(what.ops);
    Announce(what.ops);
}

void Economy::Pay(int coins) {
    if (coins <= 0) return;
    Deliver(Delivery::Coins(coins));
}

int Economy::ChapterEnd(int completed) {
    if (completed <= kChapterLength) return kChapterLength;
    // In 64 bits: the chapter after a progress near the end of 32 bits ends at that end.
    const long long end =
        (static_cast<long long>(completed) + kChapterLength - 1) / kChapterLength * kChapterLength;
    return int(std::min<long long>(end, INT_MAX));
}

Economy::WinPay Economy::Win(int lvl, int stars) {
    eng::StoreTransaction t;
    AddEarned(t, kLevelReward);
    // The chapter's coins go to the win that leaves the progress at a chapter's end: its
    // last level, won while no later level is completed (a replay of it then pays again).
    const bool closesChapter = lvl >= kChapterLength && lvl % kChapterLength == 0;
    if (closesChapter) {
        eng::StoreTransaction chapter;
        AddEarned(chapter, kChapterReward);
        for (eng::StoreOp& op : chapter)
            t.push_back(
                storeops::OnlyIf(std::move(op), keys::AllLevelComplete, INT_MIN, lvl, false));
    }
    t.push_back(storeops::AtLeast(keys::AllLevelComplete.name, lvl, keys::AllLevelComplete.def));
    t.push_back(storeops::AtLeast(PrefManager::Name(keys::LevelStars, std::to_string(lvl)),
                                  std::clamp(stars, 1, 3), 0));
    // Read before the write: whether the chapter pays is decided on the same value the
    // transaction's condition reads, and no other change of progress comes between in this run.
    const bool chapterPaid = closesChapter && ResourceManager::GetCompletedLevel() <= lvl;
    eng::SettingsStore::Current().Change(t);
    Announce(t);
    return {kLevelReward, chapterPaid ? kChapterReward : 0};
}
