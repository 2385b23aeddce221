/*
 * Checks that the shared panels are built once, can be reached by role and type, and outlive a
 * change of scene. The fixture builds the shared UI, and the tests read it back through
 * SharedPanels and SharedUIManager. The panels hang under the manager's object, so the getters can
 * keep giving the same pointers only while that object survives a load.
 */
#include <set>
#include <utility>

#include "engine/core/SceneManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PopUpPanel.h"
#include "support/SharedUIFixture.h"

namespace {

class SharedUIManagerTest : public SharedUITest {};

// Climbs from the component's own object through its parents, so a component on the root itself
// counts too. A null component gives false, which lets a missing panel fail the same check.
bool Under(eng::Component* c, eng::GameObject* root) {
    for (eng::GameObject* go = c ? c->gameObject() : nullptr; go; go = go->Parent())
        if (go == root) return true;
    return false;
}

TEST_F(SharedUIManagerTest, PanelsLiveUnderTheManagerAndSurviveSceneLoads) {
    eng::SceneManager::Register("Other", [] { eng::GameObject::Create("SceneThing"); });
    TopbarPanel* bar = SharedPanels::topBar();
    eng::GameObject* root = ui_->gameObject();
    // The list names the base type because the panels are of different classes, from which no
    // common element type could be deduced.
    for (eng::Component* c : std::initializer_list<eng::Component*>{
             bar, SharedPanels::outOfHeartPanel(), SharedPanels::PausePanel(),
             SharedPanels::settingPanel(), SharedPanels::LoadingPanel(),
             SharedPanels::RatingPopUp(), SharedUIManager::PopUpPanel(),
             SharedPanels::ConsentPanel(), SharedPanels::TutorialPanel()})
        EXPECT_TRUE(Under(c, root));
    eng::SceneManager::LoadSceneNow("Other");
    Step();
    // The same pointer as before the load shows that the bar was kept, not built anew.
    EXPECT_EQ(SharedPanels::topBar(), bar);
    EXPECT_NE(AudioManager::Instance(), nullptr);
}

// The registry knows the panels by role only: each role holds a panel of its own, reached by
// its type, and a role asked for as another type gives none rather than a wrong panel.
TEST_F(SharedUIManagerTest, EveryRoleHoldsItsOwnPanelAndNoneAsAnotherType) {
    // Held as base pointers so that panels of different types can be compared and gathered in one
    // set.
    const std::pair<SharedPanel, eng::Component*> roles[] = {
        {SharedPanel::Loading, SharedPanels::LoadingPanel()},
        {SharedPanel::Rating, SharedPanels::RatingPopUp()},
        {SharedPanel::Consent, SharedPanels::ConsentPanel()},
        {SharedPanel::Pause, SharedPanels::PausePanel()},
        {SharedPanel::Topbar, SharedPanels::topBar()},
        {SharedPanel::Setting, SharedPanels::settingPanel()},
        {SharedPanel::OutOfHeart, SharedPanels::outOfHeartPanel()},
        {SharedPanel::Tutorial, SharedPanels::TutorialPanel()},
    };
    std::set<eng::Component*> seen;
    for (const auto& [role, panel] : roles) {
        SCOPED_TRACE(int(role));
        // Stops at a missing panel, since two null pointers would otherwise be reported as two
        // roles sharing one.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(SharedUIManager::Panel(role), panel);
        EXPECT_TRUE(seen.insert(panel).second) << "two roles hold one panel";
    }
    EXPECT_EQ(SharedUIManager::PanelAs<TopbarPanel>(SharedPanel::Pause), nullptr);
    EXPECT_EQ(SharedUIManager::PanelAs<::LoadingPanel>(SharedPanel::Tutorial), nullptr);
}

TEST_F(SharedUIManagerTest, BuildingAgainReturnsTheRegistryAndBuildsNothing) {
    // A second build would leave another object at the top level, so an unchanged count shows that
    // nothing was added.
    const std::size_t roots = World().Roots().size();
    EXPECT_EQ(CreateSharedUI(), ui_);
    EXPECT_EQ(World().Roots().size(), roots);
}

TEST_F(SharedUIManagerTest, PopUpsAreThereAndClosedUntilAsked) {
    for (ShowHidable* panel : std::initializer_list<ShowHidable*>{SharedPanels::RatingPopUp(),
                                                                  SharedUIManager::PopUpPanel(),
                                                                  SharedPanels::ConsentPanel()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Showing()) << panel->gameObject()->Name();
    }
}

TEST_F(SharedUIManagerTest, LoadingCoverSpeedIsItsAnimatorsSpeed) {
    LoadingPanel* cover = SharedPanels::LoadingPanel();
    cover->SetSpeed(5);
    EXPECT_EQ(cover->anim->Speed(), 5.f);
    cover->Show(true);
    // At 60 frames a second the 0.3 s cover takes 18 frames, and at five times the speed about 4.
    // The limit of 10 steps lies between the two, so a speed that is stored but not applied fails.
    EXPECT_TRUE(StepUntil([&] { return cover->CurrentShowState() == ShowState::Show; }, 10))
        << "0.3 s of cover at five times the speed";
}

}  // namespace
