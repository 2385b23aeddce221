#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/Ball.h"
#include "game/board/GlidePath.h"
#include "game/board/IInitializable.h"

/// One tube of the board: a stack of balls, bottom first. Its local origin is the bottom of
/// the tube and its local up axis runs along it; slot k sits at height (2k + 1) r. The holder
/// lifts its top ball when selected and takes in dropped balls; the board decides which
/// drops are allowed.
class Holder : public eng::Component, public IInitializable<std::vector<Ball*>> {
public:
    /// Volume of the pop and put sounds.
    static constexpr float kClipVolume = 0.7f;
    /// How far above the highest slot, in world units, a lifted ball hovers.
    static constexpr float kHoverRaise = 0.5f;
    /// How much higher still a dropped ball passes before it falls into its slot.
    static constexpr float kDropRaise = 0.1f;

    bool IsFull() const { return int(_balls.size()) >= _maxBalls; }
    /// The last ball of the stack, or nullptr when the holder is empty.
    Ball* TopBall() const { return _balls.empty() ? nullptr : _balls.back().Get(); }
    const std::vector<eng::Handle<Ball>>& Balls() const { return _balls; }
    /// World (x, y) of slot `index`; any index, also above the capacity.
    eng::Vec2 GetBallPosition(int index) const;
    /// Where a lifted ball hovers: one slot above the highest, raised half a unit.
    eng::Vec2 PendingPoint() const;

    bool IsPending() const { return _isPending; }
    /// Lifts (true) or lowers (false) the top ball with the pop sound. An empty holder is
    /// never selected, and lowering with nothing lifted only clears the flag.
    void SetIsPending(bool value);
    Ball* PendingBall() const { return pendingBall_.Get(); }

    /// Takes the top ball off the stack without moving it; throws
    /// eng::InvalidOperationException on an empty holder.
    Ball* RemoveTopBall();
    /// Takes in a dropped ball: it passes through `approach` (the way round the other tubes),
    /// rises just above this holder's hover point, then falls into its new slot.
    void Move(Ball* ball, std::vector<eng::Vec2> approach = {});
    /// Where a dropped ball enters: just above the hover point.
    eng::Vec2 EntryPoint() const { return PendingPoint() + eng::Vec2{0, kDropRaise}; }
    /// The tube's glass in world units, and the world radius of its balls.
    glide::Box Glass() const;
    float WorldBallRadius() const;
    /// Full, and every ball of the bottom ball's colour.
    bool IsCompleted() const;
    /// Raises Completed with this holder.
    void OnCompleted();
    /// Raised when a holder fills with one colour; the game screen sparkles over it.
    static eng::Event<Holder*>& Completed();
    /// Plays `clip` at the main camera if sound is on and there is a clip.
    static void PlayClipIfCan(const eng::AudioClipPtr& clip, float volume);

    bool Initialized() const override { return initialized_; }
    /// Stacks and places the balls bottom first, once, and shows the tube look of the
    /// selected holder skin.
    void Init(std::vector<Ball*> balls) override;
    /// After the holder has moved: snaps every ball into its slot and chooses the look again.
    void HolderReposition();
    /// After the holder has moved or changed size in the middle of play (the window was
    /// resized): every ball goes to its new place, the lifted ball to the hover point, and a
    /// ball still gliding glides on to its new place instead of being snapped.
    void Refit();
    /// Holds `balls` from now on, bottom first, each put in its slot at once (a glide under
    /// way ends there); with `lifted` the top ball hovers as a lifted one does. No sound.
    void Seat(std::vector<Ball*> balls, bool lifted);
    /// Widens the tap area to `worldWidth` across (halfway to the neighbours on each side),
    /// whatever the holder's scale.
    void FitTapArea(float worldWidth);
    /// Shows the tube look of holder skin `skin` (wrapping round the looks there are) and
    /// hides the others.
    void ShowLook(int skin);

    // Template settings.
    int MaxBalls() const { return _maxBalls; }
    void SetMaxBalls(int n) { _maxBalls = n; }
    float BallRadius() const { return _ballRadius; }
    void SetBallRadius(float r) { _ballRadius = r; }
    /// The alternative tube looks, one per holder skin; exactly one is active.
    std::vector<eng::Handle<eng::GameObject>> holders;
    /// Shown while the holder is sorted and still: completed, nothing lifted, and its top
    /// ball come to rest in its slot. A ball lifted or taken back out hides it again.
    eng::Handle<eng::GameObject> finish;
    /// Whether the finish is shown.
    bool Finished() const;
    const eng::AudioClipPtr& PopClip() const { return _popClip; }
    void SetPopClip(eng::AudioClipPtr c) { _popClip = std::move(c); }
    const eng::AudioClipPtr& PutClip() const { return _putClip; }
    void SetPutClip(eng::AudioClipPtr c) { _putClip = std::move(c); }

protected:
    /// Shows or hides the finish as the holder now is.
    void LateUpdate() override;

private:
    void ChooseLook();
    void SnapBalls();

    int _maxBalls = 4;
    float _ballRadius = 0.4f;
    eng::AudioClipPtr _popClip;
    eng::AudioClipPtr _putClip;
    std::vector<eng::Handle<Ball>> _balls;
    bool _isPending = false;
    bool initialized_ = false;
    eng::Handle<Ball> pendingBall_;
};
