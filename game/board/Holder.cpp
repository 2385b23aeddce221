/*
 * Keeps a stack of balls, bottom first, and turns stack indices into world positions for gliding
 * or placing them. Lifting, removing and adding change the stack at once while the balls glide
 * after it, so the rules never wait for the animation. Only the finish object does: LateUpdate
 * shows it once the top ball has landed.
 */
#include "game/board/Holder.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "engine/audio/Audio.h"
#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/Physics2D.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Board.h"
#include "game/ui/AudioManager.h"

// Slot centres lie half a ball plus whole balls above the local origin: with radius 0.5, slot 0 is
// at 0.5 and slot 3 at 3.5. An index of _maxBalls gives the place one ball above the top slot.
eng::Vec2 Holder::GetBallPosition(int index) const {
    const float height = (float(index) + 0.5f) * 2 * _ballRadius;
    return transform().TransformPoint({0, height, 0}).XY();
}

eng::Vec2 Holder::PendingPoint() const {
    // Raised along the world's up axis and unscaled, so every holder's ball hovers alike.
    return GetBallPosition(_maxBalls) + eng::Vec2{0, kHoverRaise};
}

void Holder::SetIsPending(bool value) {
    if (value == _isPending) return;
    if (_balls.empty()) {
        _isPending = false;
        return;
    }
    if (value) {
        pendingBall_ = TopBall();
        pendingBall_->Move({PendingPoint()});
    } else {
        // No ball to lower, as when RemoveTopBall has just taken it: the flag is cleared without a
        // glide or sound.
        if (!pendingBall_) {
            _isPending = false;
            return;
        }
        pendingBall_->Move({GetBallPosition(int(_balls.size()) - 1)});
        pendingBall_ = nullptr;
    }
    PlayClipIfCan(_popClip, kClipVolume);
    _isPending = value;
}

Ball* Holder::RemoveTopBall() {
    if (_balls.empty()) throw eng::InvalidOperationException();
    Ball* ball = _balls.back().Get();
    _balls.pop_back();
    // Forgotten before the flag is cleared, otherwise SetIsPending would send the removed ball
    // back down into this holder.
    pendingBall_ = nullptr;
    SetIsPending(false);
    return ball;
}

float Holder::WorldBallRadius() const {
    return 0.5f * (GetBallPosition(1) - GetBallPosition(0)).Length();
}

glide::Box Holder::Glass() const {
    const float r = WorldBallRadius();
    const eng::Vec2 bottom = transform().TransformPoint({0, 0, 0}).XY();
    // The rim stands a little above the top slot; the walls a little outside the balls.
    const float rim = GetBallPosition(_maxBalls).y - 0.85f * r;
    // With a world radius of 0.5, an upright four-ball holder based at y = 0 has its rim at 4.075,
    // just over the top ball's edge at 4, and walls 0.6 from the centre.
    const float half = 1.2f * r;
    return {{bottom.x - half, std::min(bottom.y, rim)}, {bottom.x + half, std::max(bottom.y, rim)}};
}

void Holder::Move(Ball* ball, std::vector<eng::Vec2> approach) {
    // Must come before the new ball is added, because lowering aims at the last index of the
    // stack.
    if (_isPending) SetIsPending(false);
    PlayClipIfCan(_putClip, kClipVolume);
    _balls.emplace_back(ball);
    approach.push_back(EntryPoint());
    approach.push_back(GetBallPosition(int(_balls.size()) - 1));
    ball->Move(std::move(approach));
    // Judged by the stack, so the event is raised while the last ball is still gliding.
    if (IsCompleted()) OnCompleted();
}

bool Holder::IsCompleted() const {
    return Board::IsCompleteRun(
        std::ranges::transform_view(_balls,
                                    [](const eng::Handle<Ball>& b) { return b->GroupId(); }),
        _maxBalls);
}

void Holder::OnCompleted() {
    Completed().Raise(this);
}

eng::Event<Holder*>& Holder::Completed() {
    static eng::Event<Holder*> event;
    return event;
}

void Holder::PlayClipIfCan(const eng::AudioClipPtr& clip, float volume) {
    if (!clip || !AudioManager::IsSoundEnable()) return;
    auto* camera = eng::Camera::Main();
    eng::Audio::PlayClipAtPoint(clip, camera ? camera->transform().Position() : eng::Vec3{},
                                volume);
}

// Only the first call counts; a repeat would append the balls a second time. HolderReposition also
// closes this door.
void Holder::Init(std::vector<Ball*> balls) {
    if (initialized_) return;
    for (Ball* b : balls) _balls.emplace_back(b);
    SnapBalls();
    initialized_ = true;
    ChooseLook();
}

void Holder::HolderReposition() {
    SnapBalls();
    initialized_ = true;
    ChooseLook();
}

// Moves the balls to their slots after the holder's geometry changes. A gliding ball is redirected
// straight to its new place, dropping any remaining bends, and a lifted one stays lifted.
void Holder::Refit() {
    for (std::size_t k = 0; k < _balls.size(); ++k) {
        Ball* ball = _balls[k].Get();
        const eng::Vec2 place =
            ball == pendingBall_.Get() ? PendingPoint() : GetBallPosition(int(k));
        if (ball->IsGliding())
            ball->Move({place});
        else
            ball->Place(place);
    }
}

// Replaces the whole stack at once, without sounds or the completed event. A lift request on an
// empty stack is dropped.
void Holder::Seat(std::vector<Ball*> balls, bool lifted) {
    _balls.clear();
    for (Ball* b : balls) _balls.emplace_back(b);
    SnapBalls();
    _isPending = lifted && !_balls.empty();
    pendingBall_ = _isPending ? TopBall() : nullptr;
    if (pendingBall_) pendingBall_->Place(PendingPoint());
}

void Holder::FitTapArea(float worldWidth) {
    auto* area = gameObject()->GetComponent<eng::BoxCollider2D>();
    const float scale = std::abs(transform().LossyScale().x);
    if (!area || scale <= 0) return;
    // The collider size is local, so a world width of 1.5 at scale 0.5 needs 3.
    area->SetSize({worldWidth / scale, area->Size().y});
}

void Holder::SnapBalls() {
    for (std::size_t k = 0; k < _balls.size(); ++k)
        // A glide still under way would carry the ball to where its slot used to be.
        _balls[k]->Place(GetBallPosition(int(k)));
}

bool Holder::Finished() const {
    const eng::GameObject* f = finish.Get();
    return f && f->ActiveSelf();
}

void Holder::LateUpdate() {
    eng::GameObject* f = finish.Get();
    if (!f) return;
    // Worked out afresh each time, so lifting or removing a ball hides the finish again.
    bool sorted = !_isPending && !_balls.empty() && IsCompleted();
    if (sorted) {
        // Still gliding into place: the finish comes when the ball lands.
        const eng::Vec2 at = TopBall()->transform().Position().XY();
        sorted = eng::Vec2::Distance(at, GetBallPosition(int(_balls.size()) - 1)) < 1e-3f;
    }
    if (f->ActiveSelf() != sorted) f->SetActive(sorted);
}

void Holder::ChooseLook() {
    ShowLook(ResourceManager::Container());
}

void Holder::ShowLook(int skin) {
    if (holders.empty()) return;
    for (auto& look : holders)
        if (look) look->SetActive(false);
    const int n = int(holders.size());
    // Wraps negative numbers too: with 3 looks, -1 gives 2 and 7 gives 1.
    const int chosen = ((skin % n) + n) % n;
    if (auto& look = holders[std::size_t(chosen)]) look->SetActive(true);
}
