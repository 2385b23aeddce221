#pragma once
// A headless app with the shared UI built, as the first scene builds it, and taps on its
// real buttons through the engine's event system.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/scenes/SharedUI.h"
#include "game/ui/SharedUIManager.h"
#include "support/EngineFixture.h"
#include "support/SettleUi.h"

class SharedUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BuildSharedUI();
    }
    void BuildSharedUI() {
        ui_ = CreateSharedUI();
        ASSERT_NE(ui_, nullptr);
    }

    TopbarPanel& Bar() { return *SharedPanels::topBar(); }
    OutOfHeartPanel& Offer() { return *SharedPanels::outOfHeartPanel(); }

    /// Taps the middle of `button` on the screen; fails when something else would get it.
    void Tap(eng::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        // Layout rows place their children while the UI is walked; one walk settles them.
        test::SettleUi();
        const eng::Vec2 at =
            button->gameObject()->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
        ASSERT_EQ(eng::ui::EventSystem::Raycast(at).button, button)
            << button->gameObject()->Find("Label") << " is covered or not interactable";
        TapScreen(at);
    }
    /// The button on the descendant `path` of `root`.
    static eng::ui::Button* ButtonAt(eng::GameObject* root, const std::string& path) {
        eng::GameObject* go = root->Find(path);
        return go ? go->GetComponent<eng::ui::Button>() : nullptr;
    }
    static bool Shown(const eng::Handle<eng::ui::Button>& b) {
        return b && b->gameObject()->ActiveInHierarchy();
    }
    static std::string TextOf(const eng::Handle<eng::ui::Text>& t) { return t->GetText(); }

    SharedUIManager* ui_ = nullptr;
};
