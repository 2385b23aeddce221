#include "game/scenes/StartScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/ads/AdsManager.h"
#include "game/devtools/ScreenShotManager.h"
#include "game/devtools/ToastMessage.h"
#include "game/flow/GameManager.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/SharedUI.h"
#include "game/scenes/ShopContent.h"

namespace StartScene {
namespace {

/// Hands the run over to the menu on the scene's first frame.
class Starter : public eng::Component {
protected:
    void Start() override { StartCoroutine(Run()); }

private:
    static eng::Routine Run() {
        using Korvane::GameManager;
        GameManager::LoadScene(GameManager::kMenuScene, true, GameManager::kMenuCoverSpeed);
        co_await eng::NextFrame{};
    }
};

template <class Manager, class... Args>
void CreateUnlessPresent(const char* name, Args... args) {
    if (!Manager::Instance()) eng::GameObject::Create(name)->AddComponent<Manager>(args...);
}

}  // namespace

void CreateManagers(ResourceManager::LevelRead levelRead) {
    // The resource store first: the others may read the economy as they wake.
    CreateUnlessPresent<ResourceManager>("ResourceManager", levelRead);
    // A shop catalogue that cannot be sold from stops start-up here, like a level file.
    ShopContent::LoadCatalogues();
    CreateUnlessPresent<Korvane::GameManager>("GameManager");
    CreateSharedUI();
    CreateUnlessPresent<AdsManager>("AdsManager");
    if (AdsManager* ads = AdsManager::Instance()) ConnectDialogs(*ads);
    // Kept across scenes: the C key saves a screenshot on every screen.
    CreateUnlessPresent<ScreenShotManager>("ScreenShotManager");
    CreateUnlessPresent<ToastMessage>("ToastMessage");
}

void Build() {
    // The first frames show only the cover: the level files are read once the first is drawn.
    CreateManagers(ResourceManager::LevelRead::AfterFirstFrame);
    eng::GameObject::Create("Start")->AddComponent<Starter>();
}

}  // namespace StartScene
