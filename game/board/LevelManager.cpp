/*
 * Turns a level into holders and balls on screen and keeps them in step with `board_`, the value
 * that decides what a tap means. Waking builds everything through `LoadLevel`; each frame then
 * renews the layout if the screen has changed before it looks for a tap. A tap goes to `board_`
 * first, and its answer is acted out by the holders, with `MoveHolders` as the one route for every
 * glide. `_holders` and the columns of `board_` share their indices, so both must grow together
 * and in the same order. Drops, undo and redo end in the sorted test, which closes the level.
 */
#include "game/board/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardAdvisor.h"
#include "game/board/HolderLayout.h"
#include "game/progress/ResourceManager.h"

// The event is a function-local static, so it is created on first use and shared by every board; a
// subscription is not tied to one board's lifetime.
eng::Event<>& LevelManager::LevelCompleted() {
    static eng::Event<> event;
    return event;
}

eng::Event<eng::Vec3>& LevelManager::HolderAdded() {
    static eng::Event<eng::Vec3> event;
    return event;
}

// Only stores the values. The holders are built from `_level` in `Awake`, so a call after that
// changes the level without rebuilding what is on the screen.
void LevelManager::SetLevel(::GameMode mode, ::Level level, int levelNo) {
    _gameMode = mode;
    _level = std::move(level);
    levelNo_ = levelNo;
}

// The state becomes Playing only after `LoadLevel` returns. If a template lacks its component and
// loading throws, the state stays None and taps, undo and redo are ignored.
void LevelManager::Awake() {
    instance_ = this;
    LoadLevel();
    currentState_ = State::Playing;
}

HolderLayout::Room LevelManager::CurrentRoom() const {
    const int w = eng::Screen::Width(), h = eng::Screen::Height();
    HolderLayout::Room room = roomFor ? roomFor(w, h) : HolderLayout::Room{};
    // Written as a negated test so that NaN counts as no width too, along with zero and negative
    // values. The panels' shares are kept even when the whole screen is used.
    if (!(room.width > 0)) room = {0, float(w), room.topShare, room.bottomShare};
    room.width = std::clamp(room.width, 1.f, float(w));
    // The width is clamped first because the limit for x depends on it: on a screen 1000 wide, a
    // room at x 900 with width 300 is pushed back to x 700.
    room.x = std::clamp(room.x, 0.f, float(w) - room.width);
    return room;
}

namespace {
// Rounds to whole pixels and keeps at least 1, because the layout arithmetic divides by this
// width.
int RoomWidth(const HolderLayout::Room& room) {
    return std::max(1, int(std::lround(room.width)));
}
}  // namespace

// The positions, the camera size and the holder scale all take their width from here. They must
// agree on it, or holders would be sized for a different view than the one the camera shows.
int LevelManager::LayoutWidth(int count) const {
    const HolderLayout::Room room = CurrentRoom();
    if (!holderFit) return RoomWidth(room);
    HolderLayout::HolderFit fit = *holderFit;
    fit.topShare = room.topShare;
    fit.bottomShare = room.bottomShare;
    return HolderLayout::LayoutWidthFor(count, _minXDistanceBetweenHolders,
                                        transform().Position().XY(), RoomWidth(room),
                                        eng::Screen::Height(), fit);
}

std::vector<eng::Vec2> LevelManager::PositionsForHolders(int count, float& expectWidth) const {
    return HolderLayout::PositionsForHolders(count, _minXDistanceBetweenHolders,
                                             transform().Position().XY(), LayoutWidth(count),
                                             eng::Screen::Height(), expectWidth);
}

void LevelManager::ApplyCameraSize(float expectWidth, int count) {
    auto* camera = _camera.Get();
    if (!camera) return;
    // The layout's camera fit, made for the room; the camera then moves sideways so that
    // the room's middle is where the board's middle is.
    const HolderLayout::Room room = CurrentRoom();
    const float size =
        HolderLayout::CameraSizeFor(expectWidth, LayoutWidth(count), eng::Screen::Height());
    camera->SetOrthographicSize(size);
    const float pixelsPerUnit = float(eng::Screen::Height()) / (2 * size);
    // Converts the offset between the screen's middle and the room's middle from pixels to world
    // units. With a height of 1000 and size 5 there are 100 pixels per unit; on a screen 1600 wide
    // with a room from 0 to 1200, the shift is (800 - 600) / 100 = 2. Moving the camera 2 units
    // right draws the board left, in the room's middle.
    const float shift =
        (float(eng::Screen::Width()) / 2 - (room.x + room.width / 2)) / pixelsPerUnit;
    const eng::Vec3 at = camera->transform().Position();
    camera->transform().SetPosition({transform().Position().x + shift, at.y, at.z});
}

void LevelManager::ApplyBackgroundScale(int positions) {
    const int entry = HolderLayout::BackgroundEntryFor(positions, int(positonList.size()));
    auto* bg = background.Get();
    if (!bg || entry < 0) return;
    // Starting again from the reference scale on each layout keeps the growth below from piling up
    // when the window is resized repeatedly.
    if (auto* reference = positonList[std::size_t(entry)].Get())
        bg->transform().SetLocalScale(reference->transform().LocalScale());
    // The scale list is made for a portrait view; a wider view gets a background grown to
    // cover it, standing where the camera looks.
    auto* camera = _camera.Get();
    auto* picture = bg->GetComponent<eng::SpriteRenderer>();
    if (!camera || !picture) return;
    const eng::Vec3 at = bg->transform().Position();
    bg->transform().SetPosition({camera->transform().Position().x, at.y, at.z});
    eng::Vec2 centre, size;
    picture->WorldBounds(centre, size);
    const float viewH = 2 * camera->OrthographicSize(), viewW = viewH * camera->Aspect();
    // The larger ratio wins so that both directions are covered, and 1 as the floor means the
    // picture is never shrunk. A view of 16 x 10 over a picture of 8 x 12 gives max(1, 2, 0.83) =
    // 2. The small lower bounds avoid dividing by a zero size.
    const float grow =
        std::max({1.f, viewW / std::max(size.x, 1e-3f), viewH / std::max(size.y, 1e-3f)});
    // (a hair over, so that rounding never leaves an edge uncovered)
    if (grow > 1) bg->transform().SetLocalScale(bg->transform().LocalScale() * (grow * 1.001f));
}

// Without `holderFit` the scale keeps its initial 1 and `FitHolder` does nothing either, so the
// templates' own sizes stand.
void LevelManager::ChooseHolderScale(int positions) {
    if (!holderFit) return;
    const HolderLayout::Room room = CurrentRoom();
    HolderLayout::HolderFit fit = *holderFit;
    fit.topShare = room.topShare;
    fit.bottomShare = room.bottomShare;
    holderScale_ = HolderLayout::HolderScaleFor(positions, _minXDistanceBetweenHolders,
                                                transform().Position().XY(), LayoutWidth(positions),
                                                eng::Screen::Height(), fit);
}

// Balls are scaled one by one from the holder's stack, so only balls already stacked are reached.
// A holder filled afterwards needs another call.
void LevelManager::FitHolder(Holder* holder) {
    if (!holderFit) return;
    holder->transform().SetLocalScale({holderScale_, holderScale_, 1});
    holder->FitTapArea(_minXDistanceBetweenHolders);
    for (auto& ball : holder->Balls())
        ball->transform().SetLocalScale({holderScale_, holderScale_, 1});
}

// The new holder is not yet in `_holders`; the caller appends it, and its place there becomes its
// index on the board.
Holder* LevelManager::CreateHolder(eng::Vec2 position) {
    eng::GameObject* go = eng::Instantiate(_holderPrefab);
    go->transform().SetPosition({position.x, position.y, 0});
    go->transform().SetRotation(eng::Quaternion::Identity());
    auto* holder = go->GetComponent<Holder>();
    if (!holder) throw eng::EngineError("the holder template '" + go->Name() + "' has no Holder");
    return holder;
}

void LevelManager::LoadLevel() {
    const int count = int(_level.map.size());
    if (count == 0)
        // The hand-over carried no level (a level number past the shipped files, or a scene
        // opened without a level start): show an empty board rather than fail.
        eng::Log::Warning("Level ", levelNo_, " has no holders; the board is left empty");

    const auto positions = LayOut(count);

    _holders.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Holder* holder = CreateHolder(positions[std::size_t(i)]);
        FitHolder(holder);  // before the balls are stacked, so they land in the scaled slots
        std::vector<Ball*> balls;
        balls.reserve(_level.map[std::size_t(i)].values.size());
        for (int groupId : _level.map[std::size_t(i)]) {
            eng::GameObject* go = eng::Instantiate(_ballPrefab);
            auto* ball = go->GetComponent<Ball>();
            if (!ball) throw eng::EngineError("the ball template '" + go->Name() + "' has no Ball");
            ball->SetGroupId(groupId);
            balls.push_back(ball);
        }
        holder->Init(std::move(balls));
        // The first call found an empty stack; this one gives the balls just stacked their scale.
        FitHolder(holder);
        _holders.emplace_back(holder);
    }
    // The capacity comes from the first holder and applies to the whole board value; the constant
    // serves only a board without holders.
    board_ = ::Board(_level, _holders.empty() ? kHolderCapacity : _holders.front()->MaxBalls());
}

::Board LevelManager::StartBoard() const {
    ::Board start(_level, board_.Capacity());
    // The loop starts at the dealt count: with 6 dealt holders and 8 on the board now, it runs for
    // 6 and 7 and adds two.
    for (int i = start.Count(); i < board_.Count(); ++i) start.AddEmptyHolder();
    return start;
}

int LevelManager::IndexOf(const Holder* holder) const {
    for (std::size_t i = 0; i < _holders.size(); ++i)
        if (_holders[i].Get() == holder) return int(i);
    return -1;
}

// The order matters: the background reads the camera's size and position, so the camera is set
// first. Recording the screen's generation here stops `Update` from laying out the same screen
// again.
std::vector<eng::Vec2> LevelManager::LayOut(int count) {
    layoutGeneration_ = eng::Screen::Generation();
    float expectWidth = 0;
    auto positions = PositionsForHolders(count, expectWidth);
    ApplyCameraSize(expectWidth, count);
    ApplyBackgroundScale(int(positions.size()));
    ChooseHolderScale(int(positions.size()));
    return positions;
}

void LevelManager::Relayout() {
    const auto positions = LayOut(int(_holders.size()));
    for (std::size_t i = 0; i < _holders.size() && i < positions.size(); ++i) {
        Holder* holder = _holders[i].Get();
        holder->transform().SetPosition({positions[i].x, positions[i].y, 0});
        // Position and scale must both be final before `Refit`, which works out the balls' places
        // from them.
        FitHolder(holder);
        holder->Refit();
    }
}

void LevelManager::Update() {
    // The window changed size: the new layout is in place before this frame's tap and draw.
    if (layoutGeneration_ != eng::Screen::Generation()) Relayout();
    // This return comes after the layout check, so a resize is followed even while a way is being
    // shown or once the level is over.
    if (showing_) return;
    if (currentState_ != State::Playing || !eng::Input::GetMouseButtonDown(0)) return;
    // A tap on a panel or button drawn over the board is the panel's, not a holder's: without
    // this, "GOT IT!" on the tutorial or a pause-panel button would also lift a ball behind it.
    if (eng::ui::EventSystem::Current().PointerTakenThisFrame()) return;
    auto* camera = _camera.Get();
    if (!camera) return;
    const eng::Vec2 screen = eng::Input::MousePosition();
    const eng::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto* hit = eng::Physics2D::OverlapPoint(world.XY());
    if (!hit) return;
    if (auto* holder = hit->gameObject()->GetComponent<Holder>()) OnClickHolder(holder);
}

void LevelManager::OnClickHolder(Holder* tapped) {
    const int index = IndexOf(tapped);
    if (index < 0 || showing_) return;
    // `Tap` has already changed the board value when it returns, a drop included. The guards
    // therefore stand before it, and each answer must be acted out, or holders and value would
    // drift apart.
    const TapAnswer answer = board_.Tap(index);
    switch (answer.kind) {
        case TapKind::Nothing:
            break;
        case TapKind::Select:
            tapped->SetIsPending(true);
            break;
        case TapKind::Deselect:
            tapped->SetIsPending(false);
            break;
        case TapKind::MoveSelection:
            _holders[std::size_t(answer.from)]->SetIsPending(false);
            tapped->SetIsPending(true);
            break;
        case TapKind::Drop: {
            Holder* from = _holders[std::size_t(answer.from)].Get();
            // Recorded before the glide, because `MoveHolders` takes the ball off the stack and
            // `TopBall` would then give the one beneath it.
            _undoStack.push({from, tapped, from->TopBall()});
            ++movesMade_;
            MoveHolders(answer.from, answer.to);
            CheckAndGameOver();
            break;
        }
    }
}

void LevelManager::Lift(int index) {
    if (currentState_ != State::Playing || showing_ || index < 0 || index >= int(_holders.size()))
        return;
    if (board_.Selected() == index || board_.Column(index).values.empty()) return;
    // Tapping the holder that is already lifted puts its ball back. Without this, the tap on
    // `index` could be answered as a drop: with holder 2 lifted, `Lift(5)` taps 2 and then 5.
    if (const auto lifted = board_.Selected()) OnClickHolder(_holders[std::size_t(*lifted)].Get());
    OnClickHolder(_holders[std::size_t(index)].Get());
}

// Moves balls on the holders only and does not check the indices, so callers pass valid ones and
// see to `board_` themselves. An empty source throws from `RemoveTopBall`.
void LevelManager::MoveHolders(int from, int to) {
    Holder& source = *_holders[std::size_t(from)];
    Holder& target = *_holders[std::size_t(to)];
    // Up out of the source tube first, then round every tube in the way: never through glass.
    std::vector<glide::Box> glass;
    for (const auto& h : _holders)
        if (h) glass.push_back(h->Glass());
    std::vector<eng::Vec2> approach{source.PendingPoint()};
    for (eng::Vec2 p :
         glide::Path(source.PendingPoint(), target.EntryPoint(), glass, source.WorldBallRadius()))
        approach.push_back(p);
    approach.pop_back();  // the entry point, which the target adds itself
    target.Move(source.RemoveTopBall(), std::move(approach));
}

void LevelManager::GlideBall(int from, int to) {
    const int n = int(_holders.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to ||
        !_holders[std::size_t(from)]->TopBall())
        throw eng::EngineError("no ball to glide from holder " + std::to_string(from) + " to " +
                               std::to_string(to));
    // From here the holders differ from `board_`, so a tap would be answered for a position no
    // longer on the screen; `showing_` holds taps off during such play.
    MoveHolders(from, to);
}

void LevelManager::MoveBallFromOneToAnother(Holder* from, Holder* to) {
    const int fromIndex = IndexOf(from), toIndex = IndexOf(to);
    if (fromIndex < 0 || toIndex < 0)
        throw eng::EngineError("a ball can only move between the holders of this board");
    MoveHolders(fromIndex, toIndex);
    // The value has not seen this move yet, unlike a tapped drop, which `Tap` makes itself.
    board_.Move({fromIndex, toIndex});
    CheckAndGameOver();
}

void LevelManager::OnClickUndo() {
    eng::Log::Info("UNDO :", _undoStack.size());
    if (currentState_ != State::Playing || showing_ || _undoStack.empty()) return;
    // The entry is dropped unread; the move to show comes from `TakeBack`, already reversed. After
    // a drop from 0 to 3 it names 3 as the source and 0 as the target. `movesMade_` is not
    // lowered.
    _undoStack.pop();
    if (const auto back = board_.TakeBack()) MoveHolders(back->from, back->to);
    CheckAndGameOver();
}

void LevelManager::OnClickRedo() {
    if (currentState_ != State::Playing || showing_ || board_.Redos().empty()) return;
    const solver::Move again = board_.Redos().back();
    Holder* from = _holders[std::size_t(again.from)].Get();
    // The top ball is read before `MoveHolders` removes it. The entry goes back on the stack so
    // that the move can be undone again.
    _undoStack.push({from, _holders[std::size_t(again.to)], from->TopBall()});
    board_.Redo();
    MoveHolders(again.from, again.to);
    CheckAndGameOver();
}

void LevelManager::CheckAndGameOver() {
    if (board_.IsSorted()) OverTheGame();
}

void LevelManager::OverTheGame() {
    // Lets the ending run once: the state leaves Playing below, so a further sorted test cannot
    // record or pay the win twice.
    if (currentState_ != State::Playing) return;
    PlayClipIfCan(_winClip, kWinVolume);
    currentState_ = State::Over;
    const BoardAdvisor* advisor = gameObject()->GetComponent<BoardAdvisor>();
    // Without an advisor, -1 is passed in place of the shortest solution's length.
    stars_ = MoveStars(movesMade_, advisor ? advisor->DealtShortest() : -1);
    if (daily_)
        dailySolve_ = ResourceManager::RecordDailyWin(*daily_);
    else if (boardCode_.empty())  // a brought board records nothing and pays nothing
        winPaid_ = Economy::Win(levelNo_, stars_);
    // Raised last, so listeners already find the state Over and the stars, pay and daily result
    // filled in.
    LevelCompleted().Raise();
}

void LevelManager::PlayClipIfCan(const eng::AudioClipPtr& clip, float volume) {
    Holder::PlayClipIfCan(clip, volume);
}

void LevelManager::AddEmptyHolder() {
    if (showing_) return;
    ++_emptyHolderCount;
    const int count = int(_level.map.size()) + _emptyHolderCount;
    // A fifth holder makes two rows of the one: every holder may get another size.
    const auto positions = LayOut(count);

    // The added holder takes the last position and the last index, so indices held by earlier
    // moves stay valid. Going from 4 holders to 5 gives rows of 3 and 2, with the new one at the
    // right end of the lower row.
    Holder* added = CreateHolder(positions.back());
    _holders.emplace_back(added);
    board_.AddEmptyHolder();

    // Existing holders can change rows as well: from 6 to 7 the rows go from 3 and 3 to 4 and 3,
    // so the fourth holder moves up. That is why each one is placed, scaled and has its balls
    // snapped again.
    for (std::size_t i = 0; i < _holders.size() && i < positions.size(); ++i) {
        _holders[i]->transform().SetPosition({positions[i].x, positions[i].y, 0});
        FitHolder(_holders[i].Get());
        _holders[i]->HolderReposition();
    }
    HolderAdded().Raise(added->transform().Position() + eng::Vec3{0, 1, 0});
}
