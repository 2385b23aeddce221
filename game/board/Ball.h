#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

/// One ball of the board: its group (colour), the look that shows it, and the glide that
/// carries it from slot to slot. Balls are placed in world space with z = 0.
class Ball : public eng::Component {
public:
    /// Speed, start and target of the eased glide of one leg; the target lies past 1 so the
    /// ease reaches the end point in a few frames instead of creeping towards it.
    static constexpr float kGlideSpeed = 8;
    static constexpr float kGlideStart = 0;
    static constexpr float kGlideTarget = 1.5f;

    int GroupId() const { return _groupId; }
    /// Stores the id and shows its look; an id without a look logs "No Color Found for Id"
    /// and keeps the current look, but the id still counts in every colour comparison.
    void SetGroupId(int value);

    /// Glides through the points in order, ending any glide under way where the ball stands.
    void Move(std::vector<eng::Vec2> targetPath);
    /// Runs one leg per point, each to its end before the next.
    eng::Routine MoveBallEnumerator(std::vector<eng::Vec2> targetPath);
    /// One leg from wherever the ball is when the leg begins to `target`.
    eng::Routine MoveBallEnumerator(eng::Vec2 target);
    /// Puts the ball at `point` at once, ending any glide under way.
    void Place(eng::Vec2 point);
    /// A glide is under way (it has not reached the last point of its path).
    bool IsGliding() const { return gliding_; }

    // Template settings.
    eng::SpriteRenderer* Renderer() const { return _renderer.Get(); }
    void SetRenderer(eng::SpriteRenderer* r) { _renderer = r; }
    const std::vector<eng::Color>& GroupColors() const { return _groupColors; }
    void SetGroupColors(std::vector<eng::Color> c) { _groupColors = std::move(c); }
    const std::vector<eng::SpritePtr>& GroupSprites() const { return _groupSprites; }
    void SetGroupSprites(std::vector<eng::SpritePtr> s) { _groupSprites = std::move(s); }
    bool UseSprites() const { return _useSprites; }
    void SetUseSprites(bool on) { _useSprites = on; }

private:
    int _groupId = 0;
    eng::Handle<eng::SpriteRenderer> _renderer;
    std::vector<eng::Color> _groupColors;
    std::vector<eng::SpritePtr> _groupSprites;
    bool _useSprites = true;
    bool gliding_ = false;
};
