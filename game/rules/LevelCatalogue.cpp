#include "game/rules/LevelCatalogue.h"

#include <utility>

#include "game/rules/LevelFile.h"

namespace {

// Catalogue slots: a ten-step cycle (plus a dead step 0) that spreads the modes so that a
// player meets mostly Easy levels with Normal, Hard and Expert ones mixed in.
bool IsEasySlot(int s) {
    return s == 1 || s == 2 || s == 4 || s == 5 || s == 7 || s == 8;
}
bool IsNormalSlot(int s) {
    return s == 3 || s == 9;
}
bool IsHardSlot(int s) {
    return s == 6;
}
bool IsExpertSlot(int s) {
    return s == 10;
}

constexpr int kModeCap = 99;     // Easy, Normal and Hard entries each stop here
constexpr int kExpertCap = 299;  // never reached within 550 entries
constexpr int kSlotCycle = 11;

const std::vector<Level> kNoLevels;

}  // namespace

LevelCatalogue::LevelCatalogue(std::vector<LevelText> modeTexts)
    : _modeLvlAssets(std::move(modeTexts)) {
    Generate();
}

void LevelCatalogue::InitLevels() {
    for (size_t i = 0; i < _modeLvlAssets.size(); ++i) {
        const LevelText& asset = _modeLvlAssets[i];
        _modeAndLevels[static_cast<GameMode>(i)] =
            std::move(ParseLevelGroup(asset.text, asset.name).levels);
    }
}

const CatalogueEntry& LevelCatalogue::EntryFor(int no) const {
    // Global numbers keep growing past the catalogue's end and wrap around; a negative
    // number wraps the same way instead of indexing before the list.
    const int size = static_cast<int>(_levelList.size());
    const int position = ((no % size) + size) % size;
    return _levelList[static_cast<size_t>(position)];
}

const Level& LevelCatalogue::GetLevel(int no) const {
    static const Level kNoLevel;
    const CatalogueEntry& entry = EntryFor(no);
    const std::vector<Level>& levels = LevelsOf(static_cast<GameMode>(entry.ModeID));
    if (static_cast<int>(levels.size()) < entry.ModeLevel) return kNoLevel;
    return levels[static_cast<size_t>(entry.ModeLevel - 1)];
}

GameMode LevelCatalogue::GetLevelMode(int no) const {
    return static_cast<GameMode>(EntryFor(no).ModeID);
}

const std::vector<Level>& LevelCatalogue::LevelsOf(GameMode mode) const {
    const auto it = _modeAndLevels.find(mode);
    return it == _modeAndLevels.end() ? kNoLevels : it->second;
}

void LevelCatalogue::AddLevel(CatalogueEntry entry) {
    _levelList.push_back(std::move(entry));
}

void LevelCatalogue::Generate() {
    _levelList = {};
    _levelList.reserve(kSize);
    int s = 1, e = 1, n = 1, h = 1, x = 1;
    const auto append = [this](GameMode mode, int& counter) {
        const int position = static_cast<int>(_levelList.size());
        AddLevel({"Level_" + std::to_string(position) + std::string(CatalogueSuffix(mode)),
                  position + 1, static_cast<int>(mode), counter});
        ++counter;
    };
    for (int i = 1; static_cast<int>(_levelList.size()) < kSize; ++i) {
        // Two Expert levels every 25 steps, outside the slot cycle.
        if (i >= 3 && (i % 25 == 1 || i % 25 == 2)) {
            append(GameMode::Expert, x);
            continue;
        }
        if (e <= kModeCap && IsEasySlot(s))
            append(GameMode::Easy, e);
        else if (n <= kModeCap && IsNormalSlot(s))
            append(GameMode::Normal, n);
        else if (h <= kModeCap && IsHardSlot(s))
            append(GameMode::Hard, h);
        else if (x <= kExpertCap && IsExpertSlot(s))
            append(GameMode::Expert, x);
        s = s + 1 >= kSlotCycle ? 0 : s + 1;
    }
}

std::vector<int> LevelCatalogue::NumbersOf(GameMode mode) const {
    // By the global numbers' own lookup (EntryFor), which the grid and the level start use.
    std::vector<int> numbers;
    for (int no = 1; no <= static_cast<int>(_levelList.size()); ++no)
        if (GetLevelMode(no) == mode) numbers.push_back(no);
    return numbers;
}
