/*
 * Covers event dispatch, the mapping between screen and world, point queries on colliders, and tap
 * input. The event test needs no engine; the others use the engine fixture, whose screen is 1080
 * by 1920 pixels. Screen y grows downwards from the top left corner while world y grows upwards,
 * so the camera test checks a corner as well as the centre.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Physics2D.h"
#include "support/EngineFixture.h"

namespace {

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersDuringARaise) {
    eng::Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference, because the first handler is subscribed before `third` gets its real
    // token.
    eng::Event<int>::Token second = 0, third = 0;
    e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(third);
    });
    second = e.Subscribe([&](int) {
        calls.push_back("second");
        e.Unsubscribe(second);
        e.Subscribe([&](int) { calls.push_back("added"); });
    });
    third = e.Subscribe([&](int) { calls.push_back("third"); });
    e.Raise(1);
    // A removal takes effect within the same raise, even for a handler not yet reached, while a
    // handler added during the raise waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

class CameraTest : public EngineTest {};

TEST_F(CameraTest, ScreenAndWorldRoundTripWithTopLeftOrigin) {
    auto* cam = eng::GameObject::Create("cam")->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(8);
    cam->transform().SetPosition({1, 2, -10});
    // 1920 px cover 16 units: 120 px a unit; the centre of the screen is the camera.
    eng::Vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(centre.y, 2);
    eng::Vec3 topLeft = cam->ScreenToWorldPoint({0, 0, 0});
    // 540 px / 120 = 4.5 units to the left, and 960 px / 120 = 8 units up.
    EXPECT_FLOAT_EQ(topLeft.x, 1 - 4.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 2 + 8);
    eng::Vec3 back = cam->WorldToScreenPoint({3, -1, 0});
    eng::Vec3 again = cam->ScreenToWorldPoint(back);
    EXPECT_NEAR(again.x, 3, 1e-4);
    EXPECT_NEAR(again.y, -1, 1e-4);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1080.f / 1920.f);
}

TEST_F(CameraTest, OverlapPointHonoursShapeScaleAndActivity) {
    auto* box = eng::GameObject::Create("box");
    box->transform().SetPosition({5, 0, 0});
    box->transform().SetLocalScale({2, 2, 1});
    box->AddComponent<eng::BoxCollider2D>()->SetSize({1, 3});  // 2 x 6 in the world
    auto* circle = eng::GameObject::Create("circle");
    circle->AddComponent<eng::CircleCollider2D>()->SetRadius(1);

    struct Case {
        eng::Vec2 p;
        const char* expected;
    };
    // The box spans x 4 to 6 and y -3 to 3. For the circle, 0.49 + 0.49 = 0.98 lies inside radius
    // 1, but 0.64 + 0.64 = 1.28 does not, although a bounding square would accept it.
    for (Case c : {Case{{5.9f, 2.9f}, "box"}, Case{{6.1f, 0}, nullptr}, Case{{5, -3.1f}, nullptr},
                   Case{{0.7f, 0.7f}, "circle"}, Case{{0.8f, 0.8f}, nullptr}}) {
        auto* hit = eng::Physics2D::OverlapPoint(c.p);
        if (c.expected)
            EXPECT_TRUE(hit && hit->gameObject()->Name() == c.expected) << c.p.x << "," << c.p.y;
        else
            EXPECT_EQ(hit, nullptr) << c.p.x << "," << c.p.y;
    }
    box->SetActive(false);
    EXPECT_EQ(eng::Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(CameraTest, TapReachesInputForExactlyOneFrame) {
    struct Counter : eng::Component {
        int downs = 0;
        eng::Vec2 at;
        void Update() override {
            if (eng::Input::GetMouseButtonDown(0)) {
                ++downs;
                at = eng::Input::MousePosition();
            }
        }
    };
    auto* c = eng::GameObject::Create("c")->AddComponent<Counter>();
    Step();
    TapScreen({100, 200});
    // Two frames, so that a button still reported as down in the second would be counted twice.
    Step(2);
    EXPECT_EQ(c->downs, 1);
    EXPECT_EQ(c->at, (eng::Vec2{100, 200}));
}

}  // namespace
