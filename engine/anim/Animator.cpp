/*
 * Turns elapsed time into scale, position and alpha. Play only queues a state and shows its
 * opening pose; the next Advance makes it current, tests its transitions and poses the object
 * through ApplyPose. Each pose is worked out from the rest position and scale taken in Awake, not
 * from the last pose, so offsets don't add up over frames. States, transitions and bools are keyed
 * by name hash.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Runs from 0 to 1 but overshoots on the way: t = 0.5 gives about 1.088, so the
            // tweened value briefly passes `to`.
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        }
        case Ease::InBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return c3 * t * t * t - c1 * t * t;
        }
        case Ease::Pulse:
            return std::sin(3.14159265f * t);
    }
    return t;
}

int Animator::StringToHash(std::string_view name) {
    if (name.empty()) return 0;
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    int r = int(h);
    // 0 is kept for the empty name, which OnEnable reads as no default state, so a name that
    // hashes to 0 becomes 1.
    return r == 0 ? 1 : r;
}

void Animator::AddState(AnimationClip clip) {
    int h = StringToHash(clip.name);
    states_[h] = std::move(clip);
}

void Animator::AddTransition(std::string_view fromState, std::string_view param, bool value,
                             std::string_view toState) {
    transitions_[StringToHash(fromState)].push_back(
        {StringToHash(param), value, StringToHash(toState)});
}

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(StringToHash(name));
    return it != bools_.end() && it->second;
}

// Before Awake no pose is applied: it would move the object, and Awake would then take the moved
// pose as its rest. A second Play before the next Advance replaces the first.
void Animator::Play(int stateHash, float normalizedTime) {
    pending_ = stateHash;
    pendingTime_ = normalizedTime;
    hasPending_ = true;
    // The state itself takes over on the next update, but its first pose shows at once, so a
    // panel opened during a frame is never drawn for that frame at its resting size.
    if (awake_)
        if (auto it = states_.find(stateHash); it != states_.end())
            ApplyPose(it->second, normalizedTime * it->second.length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    info.shortNameHash = current_;
    auto it = states_.find(current_);
    if (it == states_.end()) return info;
    const AnimationClip& c = it->second;
    info.length = c.length;
    info.loop = c.loop;
    // time_ is not wrapped for loops, so 0.5 s into a 0.25 s clip reads 2.0.
    info.normalizedTime = c.length > 0 ? time_ / c.length : 1.f;
    return info;
}

void Animator::Awake() {
    restPosition_ = transform().LocalPosition();
    restScale_ = transform().LocalScale();
    awake_ = true;
}

void Animator::OnEnable() {
    if (defaultState_ && !hasPending_) Play(defaultState_);
}

void Animator::Update() {
    Advance(Time::DeltaTime() * speed_);
}

void Animator::Advance(float seconds) {
    // A queued state starts at the time asked for and ignores `seconds`: 0.5 of a 0.4 s clip
    // starts at 0.2 s.
    if (hasPending_) {
        hasPending_ = false;
        current_ = pending_;
        auto it = states_.find(current_);
        time_ = it != states_.end() ? pendingTime_ * it->second.length : 0;
    } else {
        time_ += seconds;
    }
    if (auto tr = transitions_.find(current_); tr != transitions_.end())
        for (auto& t : tr->second) {
            // A bool that was never set counts as false. The first match in the order added wins,
            // and the new state's own transitions wait for the next Advance.
            auto b = bools_.find(t.param);
            if ((b != bools_.end() && b->second) == t.value) {
                current_ = t.to;
                time_ = 0;
                break;
            }
        }
    Apply();
}

void Animator::Apply() {
    auto it = states_.find(current_);
    if (it != states_.end()) ApplyPose(it->second, time_);
}

void Animator::ApplyPose(const AnimationClip& clip, float t) {
    if (clip.loop && clip.length > 0) t = std::fmod(t, clip.length);
    Vec3 scale = restScale_;
    Vec3 pos = restPosition_;
    bool touchedScale = false, touchedPos = false;
    for (const TweenTrack& k : clip.tracks) {
        // May fall outside 0..1; Evaluate clamps it, so a track holds its first value before
        // `start` and its last one after the end.
        float u = k.duration > 0 ? (t - k.start) / k.duration : (t >= k.start ? 1.f : 0.f);
        float v = k.from + (k.to - k.from) * Evaluate(k.ease, u);
        switch (k.property) {
            case TweenTrack::Property::Scale:
                // Computed from rest, so of two scale tracks in a clip the later one wins, even
                // before its own start.
                scale = Vec3::Scale(restScale_, {v, v, 1});
                touchedScale = true;
                break;
            case TweenTrack::Property::OffsetX:
                pos.x = restPosition_.x + v;
                touchedPos = true;
                break;
            case TweenTrack::Property::OffsetY:
                pos.y = restPosition_.y + v;
                touchedPos = true;
                break;
            case TweenTrack::Property::Alpha: {
                auto* g = gameObject()->GetComponent<CanvasGroup>();
                if (!g) g = gameObject()->AddComponent<CanvasGroup>();
                g->SetAlpha(v);
                break;
            }
        }
    }
    // Written only when a track drove it, so a clip without scale tracks keeps the scale the
    // previous state left.
    if (touchedScale) transform().SetLocalScale(scale);
    if (touchedPos) transform().SetLocalPosition(pos);
}

}  // namespace eng
