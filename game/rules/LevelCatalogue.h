#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/rules/GameMode.h"
#include "game/rules/Level.h"
#include "game/rules/LevelResources.h"

/// One catalogue entry.
struct CatalogueEntry {
    std::string Name;   ///< "Level_<position>_<mode suffix>", informational only
    int No = 0;         ///< catalogue position + 1
    int ModeID = 0;     ///< the GameMode value of the entry
    int ModeLevel = 0;  ///< 1-based position of the level inside its mode's file

    bool operator==(const CatalogueEntry&) const = default;
};

/// The levels as data: the four level files, and the catalogue that interleaves the modes
/// into one global sequence, with the lookups from a global level number to a level and its
/// mode. The resource store holds one.
class LevelCatalogue {
public:
    /// Number of entries the catalogue generator produces.
    static constexpr int kSize = 550;

    /// A catalogue over level texts, position i holding the file of mode i. The entries are
    /// generated at once; the files are parsed by InitLevels.
    explicit LevelCatalogue(std::vector<LevelText> modeTexts);

    /// Parses every level text; throws LevelFileError on a file that cannot be played.
    void InitLevels();

    /// The level that global level number `no` plays; the empty level when the entry's mode
    /// file holds too few levels (or InitLevels has not run). Kept for as long as the
    /// catalogue lives, so callers may refer to it instead of copying it.
    const Level& GetLevel(int no) const;
    /// The mode of global level number `no`.
    GameMode GetLevelMode(int no) const;

    /// Appends an entry; used by the generator.
    void AddLevel(CatalogueEntry entry);
    /// The generator: rebuilds the entries, 550 of them. Deterministic, so running it at
    /// construction gives the same catalogue as storing its output.
    void Generate();

    const std::vector<CatalogueEntry>& Entries() const { return _levelList; }
    /// The global numbers of `mode`'s entries in play order: the mode's own level k is
    /// global level NumbersOf(mode)[k - 1].
    std::vector<int> NumbersOf(GameMode mode) const;
    /// The levels of one mode in file order; empty before InitLevels.
    const std::vector<Level>& LevelsOf(GameMode mode) const;

private:
    const CatalogueEntry& EntryFor(int no) const;

    std::vector<LevelText> _modeLvlAssets;
    std::map<GameMode, std::vector<Level>> _modeAndLevels;
    std::vector<CatalogueEntry> _levelList;
};
