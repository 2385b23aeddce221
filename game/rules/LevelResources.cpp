/*
 * Pairs each mode's file name with a copy of its embedded text, in the order of the mode values.
 */
#include "game/rules/LevelResources.h"

#include "game/rules/GameMode.h"

std::vector<LevelText> ShippedLevelTexts() {
    std::vector<LevelText> texts;
    texts.reserve(kGameModeCount);
    for (int i = 0; i < kGameModeCount; ++i) {
        const std::string_view name = LevelFileName(static_cast<GameMode>(i));
        texts.push_back({std::string(name), std::string(tubesort::embedded::Text(name))});
    }
    return texts;
}
