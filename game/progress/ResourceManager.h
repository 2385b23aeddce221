#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/base/Singleton.h"
#include "game/progress/DailyStreak.h"
#include "game/progress/HeartRefill.h"
#include "game/rules/GameMode.h"
#include "game/rules/Level.h"
#include "game/rules/LevelCatalogue.h"
#include "game/rules/LevelResources.h"
#include "game/rules/MoveStars.h"

/// The resource store: the only writer of the player's economy and progress (coins, total
/// coins, hearts, undo charges, background, holder style, completed level) and the play clock,
/// plus the level side, which it holds as a `LevelCatalogue` (the four level files, the
/// catalogue of 550 entries, the lookups from a global level number). The economy is static and
/// goes straight to the stored settings on every access, so it works before and without the
/// instance.
class ResourceManager : public Singleton<ResourceManager> {
public:
    /// One catalogue entry.
    using MyLevel = CatalogueEntry;

    /// Number of entries the catalogue generator produces.
    static constexpr int kCatalogueSize = LevelCatalogue::kSize;

    /// When the store reads its level files.
    enum class LevelRead {
        AtWake,           ///< as it wakes, before anything can look a level up
        AfterFirstFrame,  ///< once the run's first frame is drawn (App::AfterFirstFrame), for
                          ///< a start whose first frames show no level; at wake without an app
    };

    /// A store over the shipped level files, read as `read` says.
    explicit ResourceManager(LevelRead read = LevelRead::AtWake);
    /// A store over other level texts, position i holding the file of mode i (tests, tools).
    explicit ResourceManager(std::vector<LevelText> modeLvlAssets,
                             LevelRead read = LevelRead::AtWake);

    /// Parses every level text into `_modeAndLevels`. Called once by the store's
    /// initialisation, before any lookup; throws LevelFileError on a file that cannot be
    /// played, which stops start-up with that one line.
    void InitLevels();

    /// The level that global level number `no` plays; the empty level when the entry's
    /// mode file holds too few levels (or InitLevels has not run). The store keeps it for as
    /// long as it lives, so callers may refer to it instead of copying it.
    const Level& GetLevel(int no) const;
    /// The mode of global level number `no`.
    GameMode GetLevelMode(int no) const;

    /// Appends a catalogue entry; used by the catalogue generator.
    void AddLevel(MyLevel entry);
    /// The catalogue generator: rebuilds `_levelList` with its 550 entries. Deterministic, so
    /// running it at construction gives the same catalogue as storing its output.
    void LevelJason();

    const std::vector<MyLevel>& LevelList() const { return catalogue_.Entries(); }
    /// LevelCatalogue::NumbersOf of the store's catalogue.
    std::vector<int> NumbersOf(GameMode mode) const { return catalogue_.NumbersOf(mode); }
    /// The levels of one mode in file order; empty before InitLevels.
    const std::vector<Level>& LevelsOf(GameMode mode) const;

    // --- economy (every read and write goes to the store) ---
    static int Coins();
    /// Raises TotalCoins by any increase, stores the balance and raises CoinsChanged; no
    /// limits (callers check before they spend).
    static void SetCoins(int value);
    /// Adds `amount` (negative: spends) in one transaction with TotalCoins, saturating, never
    /// below 0; raises CoinsChanged. Every change by a difference goes through here.
    static void AddCoins(int amount);
    static int TotalCoins();
    static void SetTotalCoins(int value);
    /// The stored hearts, kept within 0..5 for play.
    static int Heart();
    /// Adds `amount` hearts (negative: spends) in one transaction, kept within 0..5; raises
    /// HeartsChanged.
    static void AddHearts(int amount);
    /// Stores the value limited to 0..5 and raises HeartsChanged with it.
    static void SetHeart(int value);
    static int Undo();
    static void SetUndo(int value);
    static int BG();
    /// Stores the background and raises ChangeBG, also for an unchanged value.
    static void SetBG(int value);
    static int Container();
    static void SetContainer(int value);
    static int GetCompletedLevel();
    /// Stores `lvl` as the completed level unless a higher one is already stored.
    static void CompleteLevel(int lvl);
    /// A level moved on with SKIP: the progress as CompleteLevel, and the level marked as
    /// skipped; one transaction. A grade won before stays.
    static void RecordSkip(int lvl);
    /// The best stars of level `no` (1 to 3), else kStarsSkipped for a skipped level, else
    /// kStarsNone.
    static int LevelStars(int no);
    /// The daily puzzle's streak as stored. A stored last date that names no real day reads
    /// as never solved (logged once).
    static daily::Streak DailyStreak();
    /// A win of the daily puzzle of day `today` (`daily::DayNumber`): when it counts
    /// (`daily::SolveOn`) the new streak and its coins are stored in one transaction and
    /// CoinsChanged is raised; otherwise nothing is stored. No level progress either way.
    static daily::Solve RecordDailyWin(int today);
    /// Whether level `no` is beyond one past the highest completed.
    static bool IsLevelLocked(int no);

    static constexpr int kMaxHearts = HeartRefill::kMaxHearts;

    /// Raised with the new balance after every write of Coins.
    static eng::Event<int>& CoinsChanged();
    /// Raised with the stored value after every write of Heart.
    static eng::Event<int>& HeartsChanged();
    /// Raised after every write of BG.
    static eng::Event<>& ChangeBG();

    // --- play clock (not stored; a new run starts it afresh) ---
    /// Seconds, with fractions, since the clock was last reset.
    double GameplayTime() const;
    void OnGameplayTimeReset();

protected:
    /// The instance's start-up, in order: the base's, the level files (or their read queued
    /// after the first frame), the play clock.
    void OnInit() override;

public:
    eng::WallClock::TimePoint startTime() const { return startTime_; }

private:
    eng::WallClock::TimePoint startTime_ = eng::WallClock::Now();

    LevelCatalogue catalogue_;
    LevelRead levelRead_ = LevelRead::AtWake;
};
