// The economy side of the resource store: the rules around the stored coins, hearts, undo
// charges, skins and progress, and the play clock.
#include <algorithm>

#include "game/progress/Keys.h"
#include "game/progress/PrefManager.h"
#include "game/progress/ResourceManager.h"

int ResourceManager::Coins() {
    return PrefManager::Get(keys::Coins);
}

void ResourceManager::SetCoins(int value) {
    int current = Coins();
    if (value > current) SetTotalCoins(TotalCoins() + (value - current));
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
    return PrefManager::Get(keys::GameHeart);
}

void ResourceManager::SetHeart(int value) {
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
    return PrefManager::Get(keys::AllLevelComplete);
}

void ResourceManager::CompleteLevel(int lvl) {
    if (lvl >= GetCompletedLevel()) PrefManager::Set(keys::AllLevelComplete, lvl);
}

bool ResourceManager::IsLevelLocked(int no) {
    return GetCompletedLevel() + 1 < no;
}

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
    InitLevels();
    OnGameplayTimeReset();
}
