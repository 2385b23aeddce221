/*
 * Follows one burst from Play through its fall to its end, stepping fixed times so that each check
 * lands at a known age.
 */
#include "engine/fx/ParticleBurst.h"
#include "support/EngineFixture.h"

namespace {

TEST_F(EngineTest, ABurstThrowsItsCountFallsAndVanishesLeavingTheObject) {
    auto* go = eng::GameObject::Create("fx");
    go->transform().SetPosition({1, 2, 0});
    auto* burst = go->AddComponent<eng::ParticleBurst>();
    burst->settings.count = 30;
    // Equal minimum and maximum leave nothing to chance: each particle lives exactly 0.5 s.
    burst->settings.lifetimeMin = burst->settings.lifetimeMax = 0.5f;
    burst->settings.directionDegrees = 90;
    burst->settings.spreadDegrees = 0;  // straight up, so gravity is easy to see
    burst->settings.speedMin = burst->settings.speedMax = 4;
    burst->Play();
    ASSERT_EQ(burst->Particles().size(), 30u);
    EXPECT_EQ(burst->Particles()[0].position, (eng::Vec2{1, 2}));
    // 6 * 0.05 = 0.3 s, still within the lifetime; the next six steps reach 0.6 s and pass it.
    Step(6, 0.05);
    float vy = burst->Particles()[0].velocity.y;
    EXPECT_LT(vy, 4.f);
    EXPECT_GT(burst->Particles()[0].position.y, 2.f);
    Step(6, 0.05);
    EXPECT_FALSE(burst->IsAlive());
    eng::Handle<eng::GameObject> h(go);
    // One more frame, in which a finished burst could have taken its object with it.
    Step();
    EXPECT_TRUE(h);
}

}  // namespace
