#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/board/GameMode.h"
#include "game/board/Level.h"
#include "game/board/LevelResources.h"

/// The resource store. This is its level side: the four level files, the level catalogue that
/// interleaves the modes into one global sequence, and the lookups from a global level number
/// to a level and its mode. The economy (coins, hearts, undo charges, skins) joins this class
/// later; the level side keeps to the members below and needs nothing from it.
class ResourceManager {
  public:
    /// One catalogue entry.
    struct MyLevel {
        std::string Name;   ///< "Level_<position>_<mode suffix>", informational only
        int No = 0;         ///< catalogue position + 1
        int ModeID = 0;     ///< the GameMode value of the entry
        int ModeLevel = 0;  ///< 1-based position of the level inside its mode's file

        bool operator==(const MyLevel&) const = default;
    };

    /// Number of entries the catalogue generator produces.
    static constexpr int kCatalogueSize = 550;

    /// A store over the shipped level files.
    ResourceManager();
    /// A store over other level texts, position i holding the file of mode i (tests, tools).
    explicit ResourceManager(std::vector<LevelText> modeLvlAssets);

    /// Parses every level text into `_modeAndLevels`. Called once by the store's
    /// initialisation, before any lookup; throws LevelFileError on a file that cannot be
    /// played, which stops start-up with that one line.
    void InitLevels();

    /// The level that global level number `no` plays; the empty level when the entry's
    /// mode file holds too few levels (or InitLevels has not run).
    Level GetLevel(int no) const;
    /// The mode of global level number `no`.
    GameMode GetLevelMode(int no) const;

    /// Appends a catalogue entry; used by the catalogue generator.
    void AddLevel(MyLevel entry);
    /// The catalogue generator: rebuilds `_levelList` with its 550 entries. Deterministic, so
    /// running it at construction gives the same catalogue as storing its output.
    void LevelJason();

    const std::vector<MyLevel>& LevelList() const { return _levelList; }
    /// The levels of one mode in file order; empty before InitLevels.
    const std::vector<Level>& LevelsOf(GameMode mode) const;

  private:
    const MyLevel& EntryFor(int no) const;

    std::vector<LevelText> _modeLvlAssets;
    std::map<GameMode, std::vector<Level>> _modeAndLevels;
    std::vector<MyLevel> _levelList;
};
