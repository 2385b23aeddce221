/*
 * Passes the level side of the store on to its catalogue; lookups by level or mode return
 * references into it, not copies.
 */
#include "game/progress/ResourceManager.h"

#include <utility>

ResourceManager::ResourceManager(LevelRead read) : ResourceManager(ShippedLevelTexts(), read) {}

// Only takes over the texts; OnInit later picks by `levelRead_` when InitLevels parses them.
ResourceManager::ResourceManager(std::vector<LevelText> modeLvlAssets, LevelRead read)
    : catalogue_(std::move(modeLvlAssets)), levelRead_(read) {}

void ResourceManager::InitLevels() {
    catalogue_.InitLevels();
}

const Level& ResourceManager::GetLevel(int no) const {
    return catalogue_.GetLevel(no);
}

GameMode ResourceManager::GetLevelMode(int no) const {
    return catalogue_.GetLevelMode(no);
}

void ResourceManager::AddLevel(MyLevel entry) {
    catalogue_.AddLevel(std::move(entry));
}

void ResourceManager::LevelJason() {
    catalogue_.Generate();
}

const std::vector<Level>& ResourceManager::LevelsOf(GameMode mode) const {
    return catalogue_.LevelsOf(mode);
}
