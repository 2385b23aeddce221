#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

/// Pulse goes there and back (0 at both ends, 1 halfway), so a looping clip of one track
/// breathes without a jump at its seam.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InBack, Pulse };
float Evaluate(Ease ease, float t);

/// One tweened property of a clip, over [start, start + duration] seconds of the clip.
struct TweenTrack {
    enum class Property { Scale, Alpha, OffsetX, OffsetY };
    Property property = Property::Scale;
    float from = 0, to = 1;
    float start = 0, duration = 0.25f;
    Ease ease = Ease::Linear;
};

/// A named state: a short clip of tweens. Scale multiplies the object's rest scale, offsets add
/// to its rest position, alpha drives a CanvasGroup on the same object (added when missing).
struct AnimationClip {
    std::string name;
    float length = 0.25f;
    bool loop = false;
    std::vector<TweenTrack> tracks;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    /// Played fraction of the state: 1.0 is one full play; it keeps growing after the end of a
    /// state that does not loop.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
};

/// Plays named states. A state asked for with Play takes over on the controller's next
/// update, so the state info of the current frame still shows the previous state.
class Animator : public Component {
public:
    /// Stable hash of a state or parameter name (FNV-1a), never 0 for a non-empty name.
    static int StringToHash(std::string_view name);

    void AddState(AnimationClip clip);
    bool HasState(int hash) const { return states_.count(hash) > 0; }
    /// The state entered whenever the animator is enabled; none leaves it idle.
    void SetDefaultState(std::string_view name) { defaultState_ = StringToHash(name); }
    /// Switches to `fromState`'s follower `toState` when parameter `param` equals `value`.
    void AddTransition(std::string_view fromState, std::string_view param, bool value,
                       std::string_view toState);

    void Play(int stateHash, float normalizedTime = 0);
    void Play(std::string_view name, float normalizedTime = 0) {
        Play(StringToHash(name), normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    void SetBool(std::string_view name, bool value) { bools_[StringToHash(name)] = value; }
    bool GetBool(std::string_view name) const;

    /// Advances by `seconds` of clip time (Update does this with the scaled frame time).
    void Advance(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void ApplyPose(const AnimationClip& clip, float seconds);
    struct Transition {
        int param;
        bool value;
        int to;
    };
    std::map<int, AnimationClip> states_;
    std::map<int, std::vector<Transition>> transitions_;
    std::map<int, bool> bools_;
    int defaultState_ = 0;
    int current_ = 0;
    int pending_ = 0;
    float pendingTime_ = 0;
    float time_ = 0;  // seconds into the current state
    float speed_ = 1;
    Vec3 restPosition_{};
    Vec3 restScale_{1, 1, 1};
    bool hasPending_ = false;
    bool awake_ = false;
};

}  // namespace eng
