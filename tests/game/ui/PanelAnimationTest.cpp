// The shared panel look: real "Show" and "Hide" states of a short scale-and-fade.
#include "game/ui/PanelAnimation.h"

#include <gtest/gtest.h>

#include "engine/anim/CanvasGroup.h"
#include "game/ui/ShowHidable.h"
#include "support/EngineFixture.h"

namespace {

// Needs no set-up of its own: the tests move the animator by hand with Advance, so the times are
// exact and do not depend on frames.
class PanelAnimationTest : public EngineTest {};

TEST_F(PanelAnimationTest, ScalesAndFadesBetweenRestAndHidden) {
    eng::GameObject* o = eng::GameObject::Create("Panel");
    eng::Animator* a = PanelAnimation::AddTo(o);
    ASSERT_TRUE(a->HasState(ShowHidable::SHOW_HASH));
    ASSERT_TRUE(a->HasState(ShowHidable::HIDE_HASH));
    a->Play(ShowHidable::SHOW_HASH);
    // Advancing by zero applies the first pose of the state just played: scale 0.85 and fully
    // transparent.
    a->Advance(0);
    EXPECT_NEAR(o->transform().LocalScale().x, 0.85f, 1e-5f);
    EXPECT_NEAR(o->GetComponent<eng::CanvasGroup>()->Alpha(), 0.f, 1e-5f);
    a->Advance(0.25f);
    EXPECT_NEAR(o->transform().LocalScale().x, 1.f, 1e-5f);
    EXPECT_NEAR(o->GetComponent<eng::CanvasGroup>()->Alpha(), 1.f, 1e-5f);
    a->Play(ShowHidable::HIDE_HASH);
    a->Advance(0);
    a->Advance(0.25f);
    EXPECT_NEAR(o->transform().LocalScale().x, 0.85f, 1e-5f);
    EXPECT_NEAR(o->GetComponent<eng::CanvasGroup>()->Alpha(), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 0.25f);
}

// The hidden scale is a factor on the scale the panel has when AddTo is called. Here 2 * 0.5 = 1
// at the start of Show, growing back to 2 after 0.5 s. SetLocalScale therefore has to come before
// AddTo.
TEST_F(PanelAnimationTest, KeepsThePanelsRestScale) {
    eng::GameObject* o = eng::GameObject::Create("Panel");
    o->transform().SetLocalScale({2, 2, 1});
    eng::Animator* a = PanelAnimation::AddTo(o, {.length = 0.5f, .hiddenScale = 0.5f});
    a->Play(ShowHidable::SHOW_HASH);
    a->Advance(0);
    EXPECT_NEAR(o->transform().LocalScale().x, 1.f, 1e-5f);
    a->Advance(0.5f);
    EXPECT_NEAR(o->transform().LocalScale().x, 2.f, 1e-5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

// Bad input is refused while the panel is being built, by an exception: a zero length as well as a
// null object.
TEST_F(PanelAnimationTest, RefusesAClipWithoutLength) {
    eng::GameObject* o = eng::GameObject::Create("Panel");
    EXPECT_THROW(PanelAnimation::AddTo(o, {.length = 0}), eng::EngineError);
    EXPECT_THROW(PanelAnimation::AddTo(nullptr), eng::EngineError);
}

}  // namespace
