#include "game/progress/ResourceManager.h"

#include <utility>

ResourceManager::ResourceManager() : ResourceManager(ShippedLevelTexts()) {}

ResourceManager::ResourceManager(std::vector<LevelText> modeLvlAssets)
    : _catalogue(std::move(modeLvlAssets)) {}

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
