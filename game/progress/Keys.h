#pragma once
// The one table of every key the game keeps in the stored settings, with its kind and default.
// Every property reads its key from here, so no key text is spelled twice in the code.

namespace keys {

struct IntKey {
    const char* name;
    int def;
};
struct FloatKey {
    const char* name;
    float def;
};
/// Stored as the integer 1 (yes) or 0 (no); reads as yes only for exactly 1.
struct BoolKey {
    const char* name;
    bool def;
};
/// Local date and time as text, to the whole second; absent reads as "now".
struct DateKey {
    const char* name;
};
/// Text compared with exactly "true"; absent reads as empty.
struct FlagTextKey {
    const char* name;
};
/// Per-item keys: the prefix, then the item's own key text, with nothing between.
struct PrefixKey {
    const char* prefix;
};

// Economy and progress.
inline constexpr IntKey Coins{"Coins", 5};
inline constexpr IntKey TotalCoins{"TotalCoins", 5};
inline constexpr IntKey GameHeart{"GameHeart", 5};
inline constexpr IntKey GameUndo{"GameUndo", 2};
inline constexpr IntKey BackgroundID{"BackgroundID", 0};
inline constexpr IntKey ContainerID{"ContainerID", 0};
inline constexpr IntKey AllLevelComplete{"All_Level_Complete", 0};
// The heart countdown's reference time.
inline constexpr DateKey CurrentDayTime{"Current_DayTime"};
// Switches.
inline constexpr BoolKey IsSoundEnable{"IsSoundEnable", true};
inline constexpr BoolKey IsVibrationEnable{"IsVibrationEnable", false};
inline constexpr BoolKey IsMusicEnable{"IsMusicEnable", true};
// How loud the sounds and the music play, 0..1 (a stored value outside is read clamped).
inline constexpr FloatKey SoundVolume{"SoundVolume", 1.f};
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.f};
inline constexpr BoolKey IsFirstTime{"IsFirstTime", true};
// The help animation of the game screen (the pointer on the first level, the HINT glow).
inline constexpr BoolKey ShowHelp{"ShowHelp", true};
inline constexpr FlagTextKey RateUsClicked{"RateUsClicked"};
/// Text: the boards made in the board maker, one board code a line, oldest first.
struct TextKey {
    const char* name;
};
inline constexpr TextKey MadeBoards{"MadeBoards"};
// The consent panel has been answered; until then the menu opens it.
inline constexpr BoolKey ConsentAnswered{"ConsentAnswered", false};
// The answer: yes lets the analytics and attribution reports be written and sent. Until the
// player says yes (and after a no) nothing is reported.
inline constexpr BoolKey SharePlayData{"SharePlayData", false};
// Per level (the global level number after the prefix): the best move stars of a win, 1 to 3,
// and 1 for a level moved on with SKIP.
inline constexpr PrefixKey LevelStars{"LevelStars_"};
inline constexpr PrefixKey LevelSkipped{"LevelSkipped_"};
// The daily puzzle: days in a row solved, the last date solved (as yyyymmdd) and the longest
// streak so far.
inline constexpr IntKey DailyStreak{"DailyStreak", 0};
inline constexpr IntKey DailyLastSolved{"DailyLastSolved", 0};
inline constexpr IntKey DailyBestStreak{"DailyBestStreak", 0};
// Shop items.
inline constexpr PrefixKey Unlocked{"Unlocked_"};
inline constexpr PrefixKey Count{"Count_"};
// Counters reported with every level.
inline constexpr IntKey RewardedCount{"RewardedCount", 0};
inline constexpr IntKey InterstitialCount{"InterstitialCount", 0};
inline constexpr FloatKey LTVRevenue{"LTV_Revenue", 0.f};
inline constexpr IntKey GamePlayTime{"GamePlayTime", 0};
inline constexpr IntKey TotalGameCount{"TOTAL_GAME_COUNT", 0};
inline constexpr IntKey RatingNextMinCount{"Rating_NEXT_MIN_COUNT", 5};

}  // namespace keys
