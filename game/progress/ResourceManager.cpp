/*
 * Hands the level side of the store to `_catalogue`, which holds the levels and answers the
 * lookups; these methods add no checks of their own.
 */
#include "game/progress/ResourceManager.h"

#include <utility>

ResourceManager::ResourceManager(LevelRead read) : ResourceManager(ShippedLevelTexts(), read) {}

// `read` is only kept here; OnInit acts on it and calls InitLevels.
ResourceManager::ResourceManager(std::vector<LevelText> modeLvlAssets, LevelRead read)
    : _catalogue(std::move(modeLvlAssets)), levelRead_(read) {}

void ResourceManager::InitLevels() {
    _catalogue.InitLevels();
}

const Level& ResourceManager::GetLevel(int no) const {
    return _catalogue.GetLevel(no);
}

GameMode ResourceManager::GetLevelMode(int no) const {
    return _catalogue.GetLevelMode(no);
}

void ResourceManager::AddLevel(MyLevel entry) {
    _catalogue.AddLevel(std::move(entry));
}

void ResourceManager::LevelJason() {
    _catalogue.Generate();
}

const std::vector<Level>& ResourceManager::LevelsOf(GameMode mode) const {
    return _catalogue.LevelsOf(mode);
}
