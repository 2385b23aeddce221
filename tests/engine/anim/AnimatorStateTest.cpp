/*
 * Plays a short scale-and-alpha clip on an animator and checks both the state it reports and the
 * pose the object takes. `Play` applies the first pose at once, but the state is reported only
 * from the next step on. The timing tests therefore spend one plain `Step()` before they start
 * counting frames.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace {

eng::AnimationClip ShowClip() {
    using P = eng::TweenTrack::Property;
    return {"Show",
            0.5f,
            false,
            {{P::Scale, 0.6f, 1.f, 0, 0.5f, eng::Ease::OutBack},
             {P::Alpha, 0.f, 1.f, 0, 0.25f, eng::Ease::Linear}}};
}

TEST_F(EngineTest, AStateReachesNormalizedTimeOneAfterItsLengthAndReportsItsName) {
    auto* go = eng::GameObject::Create("panel");
    auto* anim = go->AddComponent<eng::Animator>();
    anim->AddState(ShowClip());
    anim->Play("Show");
    Step();  // the state takes over here
    auto info = anim->GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.shortNameHash, eng::Animator::StringToHash("Show"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0);
    // Thirty frames of 1/60 s cover the clip's whole length, so normalized time is 0.5 / 0.5 = 1.
    // The alpha track ended at 0.25 s and has to hold its last value.
    Step(30, 1.0 / 60);  // 0.5 s
    info = anim->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(info.normalizedTime, 1.f, 1e-4f);
    EXPECT_NEAR(go->transform().LocalScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(go->GetComponent<eng::CanvasGroup>()->Alpha(), 1.f, 1e-4f);
}

TEST_F(EngineTest, PlaybackSpeedShortensTheState) {
    auto* anim = eng::GameObject::Create("panel")->AddComponent<eng::Animator>();
    anim->AddState(ShowClip());
    anim->SetSpeed(2);
    anim->Play("Show");
    Step();
    // 15 / 60 s times speed 2 is 0.5 s of clip, its full length.
    Step(15, 1.0 / 60);  // 0.25 s at double speed
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo().normalizedTime, 1.f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(EngineTest, PlayShowsTheFirstPoseAtOnceWhileTheOldStateIsStillReported) {
    auto* go = eng::GameObject::Create("panel");
    auto* anim = go->AddComponent<eng::Animator>();
    anim->AddState(ShowClip());
    anim->Play("Show");
    // Nothing drawn before the next update may show the panel at its resting size.
    EXPECT_NEAR(go->transform().LocalScale().x, 0.6f, 1e-4f);
    EXPECT_NEAR(go->GetComponent<eng::CanvasGroup>()->Alpha(), 0.f, 1e-4f);
    // Hash 0 means that no state has taken over yet.
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo().shortNameHash, 0);
}

}  // namespace
