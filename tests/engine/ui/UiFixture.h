#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

/// A canvas on the 1080 x 1920 test screen and helpers to put boxes and buttons on it.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas("Canvas", 0);
    }

    static eng::ui::Canvas* MakeCanvas(const std::string& name, int order) {
        auto* go = eng::GameObject::Create(name);
        auto* c = go->AddComponent<eng::ui::Canvas>();
        c->SetSortingOrder(order);
        return c;
    }
    /// A flat box of `size` whose centre sits `pos` canvas units from the parent's centre.
    static eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vec2 pos,
                                eng::Vec2 size) {
        auto* go = eng::ui::CreateUiObject(name, parent);
        go->GetComponent<eng::ui::RectTransform>()->Place({0.5f, 0.5f}, pos, size);
        go->AddComponent<eng::ui::Image>();
        return go;
    }
    /// A box with a button that counts its clicks into `*clicks`.
    static eng::ui::Button* CountingButton(const std::string& name, eng::GameObject* parent,
                                           eng::Vec2 pos, eng::Vec2 size, int* clicks) {
        auto* b = Box(name, parent, pos, size)->AddComponent<eng::ui::Button>();
        b->onClick.AddPersistentListener([clicks] { ++*clicks; });
        return b;
    }
    static eng::Vec2 CenterOf(eng::GameObject* go) {
        return go->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    }
    static void ExpectRect(eng::RectF got, eng::RectF want) {
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.w, want.w, 0.01f);
        EXPECT_NEAR(got.h, want.h, 0.01f);
    }
    eng::GameObject* Root() const { return canvas->gameObject(); }

    eng::ui::Canvas* canvas = nullptr;
};
