/*
 * Checks how a direction becomes a rotation and which layer numbers a game object takes. The
 * rotation is tested first on bare quaternions, then through a transform, where the direction is
 * the target minus the object's own position. The tests that create game objects run on the engine
 * fixture; the quaternion test needs none.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

void ExpectNear(eng::Vec3 got, eng::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(LookRotationTest, TurnsForwardOntoTheDirectionAndKeepsUpUp) {
    const eng::Vec3 directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0},  {-2, 0, 0},
                                    {1, 1, 1}, {0, 3, 0},  {0, -1, 0}, {0.2f, -0.5f, -3}};
    for (eng::Vec3 d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y << ", " << d.z);
        const eng::Quaternion q = eng::Quaternion::LookRotation(d);
        EXPECT_NEAR(eng::Quaternion::Dot(q, q), 1, 1e-5f);
        ExpectNear(q * eng::Vec3{0, 0, 1}, d.Normalized());
        // Up stays in the plane of +y and the direction, on its upper side.
        const eng::Vec3 up = q * eng::Vec3{0, 1, 0};
        // Straight up or down the cross product with +y is zero and up has no preferred side, so
        // {0, 3, 0} and {0, -1, 0} are checked only for unit length and forward.
        if (d.x != 0 || d.z != 0) {
            EXPECT_NEAR(eng::Vec3::Dot(eng::Vec3::Cross(d, {0, 1, 0}), up), 0, 1e-5f);
            EXPECT_GT(up.y, 0);
        }
    }
    EXPECT_EQ(eng::Quaternion::LookRotation({0, 0, 1}), eng::Quaternion::Identity());
    // A zero vector has no direction to normalise; it must give the identity, not NaN.
    EXPECT_EQ(eng::Quaternion::LookRotation({}), eng::Quaternion::Identity());
}

class TransformLookTest : public EngineTest {};

TEST_F(TransformLookTest, LookAtPointsTheForwardAxisAtTheTarget) {
    auto* go = eng::GameObject::Create("eye");
    go->transform().SetPosition({1, 2, -3});
    // Target minus position is (3, 4, 0), of length 5, hence the forward axis (0.6, 0.8, 0).
    go->transform().LookAt({4, 6, -3});
    ExpectNear(go->transform().Forward(), {0.6f, 0.8f, 0});
}

TEST_F(TransformLookTest, LayersOutsideZeroToThirtyOneAreRefusedByName) {
    auto* go = eng::GameObject::Create("icon");
    go->SetLayer(31);
    EXPECT_EQ(go->Layer(), 31);
    try {
        go->SetLayer(32);
        FAIL() << "layer 32 accepted";
    } catch (const eng::EngineError& e) {
        EXPECT_NE(std::string(e.what()).find("'icon'"), std::string::npos) << e.what();
    }
    // The refused call must leave the earlier layer in place.
    EXPECT_EQ(go->Layer(), 31);
}

}  // namespace
