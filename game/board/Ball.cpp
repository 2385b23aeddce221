#include "game/board/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/SimpleCoroutine.h"

void Ball::SetGroupId(int value) {
    _groupId = value;
    // The sprite table decides which ids are valid in both look modes: it is the list of
    // colours the game can show.
    if (value < 0 || std::size_t(value) >= _groupSprites.size()) {
        eng::Log::Warning("No Color Found for Id");
        return;
    }
    auto* renderer = _renderer.Get();
    if (!renderer) return;
    if (_useSprites)
        renderer->SetSprite(_groupSprites[std::size_t(value)]);
    else if (std::size_t(value) < _groupColors.size())
        renderer->SetColor(_groupColors[std::size_t(value)]);
}

void Ball::Move(std::vector<eng::Vec2> targetPath) {
    if (targetPath.empty()) return;
    // Only glides run on a ball, so stopping all of its routines leaves it where it is now
    // and the next leg starts from there.
    StopAllCoroutines();
    gliding_ = true;
    StartCoroutine(MoveBallEnumerator(std::move(targetPath)));
}

eng::Routine Ball::MoveBallEnumerator(std::vector<eng::Vec2> targetPath) {
    for (eng::Vec2 point : targetPath) {
        // A leg to where the ball already is would only hold it still for a leg's time.
        if ((point - transform().Position().XY()).SqrLength() < 1e-8f) continue;
        co_await MoveBallEnumerator(point);
    }
    gliding_ = false;
}

eng::Routine Ball::MoveBallEnumerator(eng::Vec2 target) {
    const eng::Vec2 start = transform().Position().XY();
    eng::Transform* t = &transform();
    co_await SimpleCoroutine::LerpNormalizedEnumerator(
        [t, start, target](float p) { t->SetPosition(eng::Vec2::Lerp(start, target, p)); }, {},
        kGlideSpeed, kGlideStart, kGlideTarget);
    transform().SetPosition(eng::Vec3(target.x, target.y, 0));
}

void Ball::Place(eng::Vec2 point) {
    StopAllCoroutines();
    gliding_ = false;
    transform().SetPosition(eng::Vec3(point.x, point.y, 0));
}
