#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/board/Ball.h"
#include "game/board/Holder.h"
#include "game/board/HolderLayout.h"
#include "game/progress/DailyStreak.h"
#include "game/progress/Economy.h"
#include "game/rules/Board.h"
#include "game/rules/GameMode.h"
#include "game/rules/Level.h"

/// The board of the game scene. It builds the level's holders and balls and keeps a `Board`
/// value of them: a tap on a holder is answered by the value, and the answer becomes a lift,
/// a glide and a sound on the holders. It keeps the undo stack and ends the level when the
/// value says the colours are sorted. Start-up runs when the board's object first becomes
/// active, so a scene sets the board's settings on an inactive object and then activates it.
class LevelManager : public eng::Component {
public:
    enum class State : std::int32_t { None = 0, Playing = 1, Over = 2 };

    /// One drop, for undo.
    struct MoveData {
        eng::Handle<Holder> FromHolder;
        eng::Handle<Holder> ToHolder;
        eng::Handle<::Ball> Ball;
    };

    /// Volume of the win sound.
    static constexpr float kWinVolume = 0.35f;

    /// The board of the current game scene, or nullptr.
    static LevelManager* Instance() { return instance_.Get(); }
    /// Raised once when the level is won; the top bar leaves with it.
    static eng::Event<>& LevelCompleted();
    /// Raised with the point above an added holder, where the game screen sparkles.
    static eng::Event<eng::Vec3>& HolderAdded();

    /// The level this board plays. Set before the board's object first becomes active: the
    /// game scene passes the level start's hand-over.
    void SetLevel(::GameMode mode, ::Level level, int levelNo);
    /// Makes this board the daily puzzle of `day` (`daily::DayNumber`): its win records the
    /// streak and the daily coins instead of level progress. Set with SetLevel.
    void SetDaily(std::optional<int> day) { daily_ = day; }
    /// The day of the daily puzzle played, or empty for a level of the catalogue.
    std::optional<int> Daily() const { return daily_; }
    /// Makes this board one a player brought as a code: its win records nothing (no progress,
    /// no coins). Set with SetLevel.
    void SetBoardCode(std::string code) { boardCode_ = std::move(code); }
    /// The code of a board a player brought; empty for the catalogue's and the daily's.
    const std::string& BoardCode() const { return boardCode_; }
    /// Played for free: the daily puzzle or a brought board (no heart, no SKIP, no progress).
    bool Free() const { return daily_.has_value() || !boardCode_.empty(); }
    /// What the win of a daily puzzle did to the streak and the coins; empty before it.
    const std::optional<daily::Solve>& DailySolve() const { return dailySolve_; }

    /// Lays out and builds the holders and balls of `Level`.
    void LoadLevel();
    /// A tap on `holder`, answered by the board value: select, deselect, drop, or move the
    /// selection. A holder that is not this board's is ignored.
    void OnClickHolder(Holder* holder);
    /// Lifts the top ball of holder `index` as a tap would, putting back a ball lifted
    /// elsewhere first; nothing for an empty holder, one already lifted, or a level not being
    /// played. The hint shows its move this way.
    void Lift(int index);
    /// Drops the top ball of `from` into `to` and tests for the win; no rule, no record.
    void MoveBallFromOneToAnother(Holder* from, Holder* to);
    /// Takes back the newest move while the level is being played.
    void OnClickUndo();
    /// Makes the move taken back last again while the level is being played; it is counted
    /// once, when it was first made.
    void OnClickRedo();
    /// A way is being played on the holders (`WayShow`): taps, lifts, undo and added tubes do
    /// nothing meanwhile, and the board value stays as it was while the holders move.
    void SetShowing(bool showing) { showing_ = showing; }
    bool Showing() const { return showing_; }
    /// Glides the top ball of holder `from` into holder `to` on the holders alone: the board
    /// value, the undo stack, the move count and the win test are left as they are.
    void GlideBall(int from, int to);
    /// The completion test (`Board::IsSorted`): every holder of one colour and no colour in
    /// two holders; ends the game when it holds.
    void CheckAndGameOver();
    /// Ends a level being played: win sound, progress stored, LevelCompleted.
    void OverTheGame();
    static void PlayClipIfCan(const eng::AudioClipPtr& clip, float volume);
    /// Adds one empty holder and lays the whole board out again.
    void AddEmptyHolder();
    bool HaveUndo() const { return !_undoStack.empty(); }
    /// Moves taken back that can be made again (a new move ends them).
    bool HaveRedo() const { return !board_.Redos().empty(); }
    /// Drops made in this level, taken-back ones included: what the win is graded on.
    int MovesMade() const { return movesMade_; }
    /// The move stars of the win (`MoveStars` against the level's shortest solution, which
    /// the board's `BoardAdvisor` found); 0 until the level is won.
    int Stars() const { return stars_; }
    /// What the win paid, stored with it at the winning move (nothing before a win and for
    /// the daily puzzle, whose coins are in DailySolve).
    const Economy::WinPay& WinPaid() const { return winPaid_; }

    /// The layout for `count` holders around this board's position; `expectWidth` receives
    /// the board width.
    std::vector<eng::Vec2> PositionsForHolders(int count, float& expectWidth) const;

    State CurrentState() const { return currentState_; }
    ::GameMode GameMode() const { return _gameMode; }
    const ::Level& Level() const { return _level; }
    int LevelNo() const { return levelNo_; }
    int emptyHolderCount() const { return _emptyHolderCount; }
    const std::vector<eng::Handle<Holder>>& Holders() const { return _holders; }
    const std::stack<MoveData>& UndoStack() const { return _undoStack; }
    /// The value the holders show: columns, capacity, the lifted holder.
    const ::Board& Board() const { return board_; }
    /// The level as dealt, with the tubes added since standing empty: where the way of a won
    /// board starts.
    ::Board StartBoard() const;
    /// The position of `holder` on this board, or -1.
    int IndexOf(const Holder* holder) const;

    // Scene settings.
    float MinXDistanceBetweenHolders() const { return _minXDistanceBetweenHolders; }
    void SetMinXDistanceBetweenHolders(float d) { _minXDistanceBetweenHolders = d; }
    void SetCamera(eng::Camera* camera) { _camera = camera; }
    void SetHolderPrefab(eng::Template t) { _holderPrefab = std::move(t); }
    void SetBallPrefab(eng::Template t) { _ballPrefab = std::move(t); }
    void SetWinClip(eng::AudioClipPtr clip) { _winClip = std::move(clip); }
    /// The board background; only its scale is set by the layout.
    eng::Handle<eng::GameObject> background;
    /// Entry k holds the background scale for k + 1 holders.
    std::vector<eng::Handle<eng::GameObject>> positonList;
    /// What a holder takes around its origin, for sizing the holders (tubes, balls, tap
    /// areas) as large as the room allows; empty keeps the templates' own size.
    std::optional<HolderLayout::HolderFit> holderFit;
    /// The room the panels leave the board on a screen of the given size; unset, the board
    /// has the whole screen.
    std::function<HolderLayout::Room(int screenWidth, int screenHeight)> roomFor;
    /// The room of the current screen.
    HolderLayout::Room CurrentRoom() const;
    /// The screen width a board of `count` holders is laid out for: the room's, or in a room
    /// wider than the board needs, the narrower one under which the holders come out largest.
    int LayoutWidth(int count) const;
    /// The scale the holders are drawn at now.
    float HolderScale() const { return holderScale_; }

protected:
    void Awake() override;
    void Update() override;

private:
    Holder* CreateHolder(eng::Vec2 position);
    void ApplyCameraSize(float expectWidth, int count);
    void ApplyBackgroundScale(int positions);
    /// The ball glides for a move the board value has made.
    void MoveHolders(int from, int to);
    /// Picks the holder scale for a board of `positions` holders.
    void ChooseHolderScale(int positions);
    /// Puts the chosen scale on a holder, its balls and its tap area.
    void FitHolder(Holder* holder);
    /// The layout for `count` holders on the current screen: the camera, the background and
    /// the holder scale set, the holders' positions returned.
    std::vector<eng::Vec2> LayOut(int count);
    /// Lays the board out again for a game area of another size, in the middle of play.
    void Relayout();

    static inline eng::Handle<LevelManager> instance_;

    float _minXDistanceBetweenHolders = 2;
    eng::Handle<eng::Camera> _camera;
    eng::Template _holderPrefab;
    eng::Template _ballPrefab;
    eng::AudioClipPtr _winClip;
    ::GameMode _gameMode = ::GameMode::Easy;
    ::Level _level;
    int levelNo_ = 0;
    std::optional<int> daily_;
    std::string boardCode_;
    std::optional<daily::Solve> dailySolve_;
    std::vector<eng::Handle<Holder>> _holders;
    std::stack<MoveData> _undoStack;
    ::Board board_;
    State currentState_ = State::None;
    int _emptyHolderCount = 0;
    int movesMade_ = 0;
    int stars_ = 0;
    bool showing_ = false;
    Economy::WinPay winPaid_;
    float holderScale_ = 1;
    unsigned layoutGeneration_ = 0;  // the screen's generation the layout was made for
};
