// The economy side of the resource store: the rules around the stored coins, hearts, undo
// charges, skins and progress, and the play clock.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/frame/App.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoredValue.h"
#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"
#include "game/progress/StoreOps.h"
#include "game/rules/DailyPuzzle.h"

using storeops::Add;
using storeops::AtLeast;
using storeops::SetInt;

namespace {
/// The stored value of `k` kept within [lo, hi] for play, with a warning the first time a run
/// finds it outside. What is stored stays as it is until the game writes the key.
int ForPlay(keys::IntKey k, int lo, int hi) {
    const int v = PrefManager::Get(k);
    if (v >= lo && v <= hi) return v;
    // With hearts limited to 0..5, a stored 9 plays as 5 and a stored -2 as 0.
    const int kept = std::clamp(v, lo, hi);
    if (eng::SettingsStore::Current().FirstNotice(std::string("range of ") + k.name))
        eng::Log::Warning("stored '", k.name, "' holds ", v, ", outside ", lo, " to ", hi,
                          "; the game plays with ", kept);
    return kept;
}

}  // namespace

int ResourceManager::Coins() {
    return ForPlay(keys::Coins, 0, INT_MAX);
}

void ResourceManager::AddCoins(int amount) {
    // One transaction: another instance adding at the same time never loses its coins, and
    // the balance and the total move together. Spending never goes below nothing.
    eng::StoreTransaction t;
    // Only gains count toward the total: AddCoins(-30) lowers the balance and leaves TotalCoins
    // alone.
    if (amount > 0) t.push_back(Add(keys::TotalCoins, amount, INT_MIN, INT_MAX));
    t.push_back(Add(keys::Coins, amount, 0, INT_MAX));
    eng::SettingsStore::Current().Change(t);
    // Read back after the change, because the balance may have been limited: spending 50 from 20
    // leaves 0, and listeners must get that 0.
    CoinsChanged().Raise(Coins());
}

void ResourceManager::SetCoins(int value) {
    int current = Coins();
    // Must run before the new balance is written, as the gain is measured against the old one:
    // going from 20 to 70 adds 50 to the total, going from 20 to 5 adds nothing. `current` is
    // never negative, so the subtraction cannot overflow.
    if (value > current) SetTotalCoins(eng::SaturatingAdd(TotalCoins(), value - current));
    PrefManager::Set(keys::Coins, value);
    CoinsChanged().Raise(value);
}

int ResourceManager::TotalCoins() {
    return PrefManager::Get(keys::TotalCoins);
}
void ResourceManager::SetTotalCoins(int value) {
    PrefManager::Set(keys::TotalCoins, value);
}

int ResourceManager::Heart() {
    return ForPlay(keys::GameHeart, 0, kMaxHearts);
}

void ResourceManager::AddHearts(int amount) {
    // The result of the change is what listeners receive, so no second read is needed. Adding a
    // heart at 5 keeps 5 and still raises the event.
    const int hearts =
        eng::SettingsStore::Current().Change({Add(keys::GameHeart, amount, 0, kMaxHearts)});
    HeartsChanged().Raise(hearts);
}

void ResourceManager::SetHeart(int value) {
    // Limited before the write, so the store and the listeners get the same number: 7 becomes 5
    // for both.
    const int hearts = std::clamp(value, 0, kMaxHearts);
    PrefManager::Set(keys::GameHeart, hearts);
    HeartsChanged().Raise(hearts);
}

int ResourceManager::Undo() {
    return PrefManager::Get(keys::GameUndo);
}
void ResourceManager::SetUndo(int value) {
    PrefManager::Set(keys::GameUndo, value);
}

int ResourceManager::BG() {
    return PrefManager::Get(keys::BackgroundID);
}
void ResourceManager::SetBG(int value) {
    PrefManager::Set(keys::BackgroundID, value);
    ChangeBG().Raise();
}

int ResourceManager::Container() {
    return PrefManager::Get(keys::ContainerID);
}
void ResourceManager::SetContainer(int value) {
    PrefManager::Set(keys::ContainerID, value);
}

int ResourceManager::GetCompletedLevel() {
    // One below the end, so that the level after it is still a number.
    return ForPlay(keys::AllLevelComplete, 0, INT_MAX - 1);
}

namespace {

// Progress never goes back, even when another instance completed a higher level meanwhile,
// and a higher value stored in another kind stays.
eng::StoreOp Progress(int lvl) {
    return AtLeast(keys::AllLevelComplete.name, lvl, keys::AllLevelComplete.def);
}

std::string LevelKey(keys::PrefixKey k, int no) {
    return PrefManager::Name(k, std::to_string(no));
}

}  // namespace

void ResourceManager::CompleteLevel(int lvl) {
    eng::SettingsStore::Current().Change({Progress(lvl)});
}

void ResourceManager::RecordSkip(int lvl) {
    // The skip has a key of its own, so it cannot overwrite a grade; LevelStars looks at the grade
    // first.
    eng::SettingsStore::Current().Change(
        {Progress(lvl), SetInt(LevelKey(keys::LevelSkipped, lvl), 1)});
}

int ResourceManager::LevelStars(int no) {
    const int stars = PrefManager::GetInt(LevelKey(keys::LevelStars, no), 0);
    // A grade outranks a skip mark, and a stored value above 3 reads as 3. At 0 or below the skip
    // mark decides, and it counts only when it is exactly 1.
    if (stars >= 1) return std::min(stars, 3);
    return PrefManager::GetInt(LevelKey(keys::LevelSkipped, no), 0) == 1 ? kStarsSkipped
                                                                         : kStarsNone;
}

namespace {

// Packs a day number as yyyymmdd, the form DailyStreak() takes apart again: 7 March 2024 gives
// 20240000 + 300 + 7 = 20240307.
int DateNumber(int day) {
    const daily::Date d = daily::FromDayNumber(day);
    return d.year * 10000 + d.month * 100 + d.day;
}

}  // namespace

daily::Streak ResourceManager::DailyStreak() {
    daily::Streak s;
    s.current = std::max(PrefManager::Get(keys::DailyStreak), 0);
    s.best = std::max(PrefManager::Get(keys::DailyBestStreak), 0);
    const int stored = PrefManager::Get(keys::DailyLastSolved);
    // The default means no day was ever solved, so it returns before the date check and logs
    // nothing.
    if (stored == keys::DailyLastSolved.def) return s;
    // 20240307 splits into 20240307 / 10000 = 2024, 202403 % 100 = 3 and 20240307 % 100 = 7.
    const daily::Date date{stored / 10000, stored / 100 % 100, stored % 100};
    if (stored > 0 && daily::IsValid(date)) {
        s.lastSolved = daily::DayNumber(date);
    } else if (eng::SettingsStore::Current().FirstNotice("daily date")) {
        // `lastSolved` stays kNeverSolved here, so the next solve makes a streak of 1; `best` is
        // kept.
        eng::Log::Warning("stored '", keys::DailyLastSolved.name, "' holds ", stored,
                          ", which is no date; the daily streak starts again");
    }
    return s;
}

daily::Solve ResourceManager::RecordDailyWin(int today) {
    // With a streak of 2 that ended yesterday, the solve makes it 3 and pays 40 + 10 * 3 = 70
    // coins.
    const daily::Solve solve = daily::SolveOn(DailyStreak(), today);
    if (!solve.counted) return solve;
    // The date and the coins belong in the same change: the stored date is what stops a second win
    // that day from counting, so it must not be saved without its reward, nor the reward without
    // it.
    eng::SettingsStore::Current().Change({
        SetInt(keys::DailyStreak.name, solve.after.current),
        SetInt(keys::DailyLastSolved.name, DateNumber(today)),
        AtLeast(keys::DailyBestStreak.name, solve.after.best, keys::DailyBestStreak.def),
        Add(keys::TotalCoins, solve.reward, INT_MIN, INT_MAX),
        Add(keys::Coins, solve.reward, 0, INT_MAX),
    });
    CoinsChanged().Raise(Coins());
    return solve;
}

bool ResourceManager::IsLevelLocked(int no) {
    // With level 5 completed, 6 is open and 7 is locked; with none completed, level 1 is open.
    // GetCompletedLevel stops at INT_MAX - 1, so adding 1 cannot overflow.
    return GetCompletedLevel() + 1 < no;
}

// The event is built on the first call and shared from then on, so listeners can subscribe before
// the store's instance exists.
eng::Event<int>& ResourceManager::HeartsChanged() {
    static eng::Event<int> event;
    return event;
}

eng::Event<int>& ResourceManager::CoinsChanged() {
    static eng::Event<int> e;
    return e;
}

eng::Event<>& ResourceManager::ChangeBG() {
    static eng::Event<> e;
    return e;
}

double ResourceManager::GameplayTime() const {
    return std::chrono::duration<double>(eng::WallClock::Now() - startTime_).count();
}

void ResourceManager::OnGameplayTimeReset() {
    startTime_ = eng::WallClock::Now();
}

void ResourceManager::OnInit() {
    Singleton<ResourceManager>::OnInit();
    if (levelRead_ == LevelRead::AfterFirstFrame && eng::App::HasCurrent()) {
        // The callback runs later, when the store may already be gone, so it holds a handle and
        // checks it instead of capturing `this`.
        eng::App::Current().AfterFirstFrame([self = eng::Handle<ResourceManager>(this)] {
            if (ResourceManager* store = self.Get()) store->InitLevels();
        });
    } else {
        InitLevels();
    }
    // Comes last, so the time spent reading levels above is not counted as play time; a queued
    // read happens after this reset.
    OnGameplayTimeReset();
}
