// screens: plays the game headless to one of its screens or panels by tapping its buttons, as a
// player would, and saves the picture; the buttons are found by name, so the taps follow the
// layout of any window.
//   screens --shot grid --size 390x844 --out grid.png
// Shots: consent, menu, grid, modes, shop, shop-tubes, code, maker, settings, privacy,
// tutorial, hearts, level, pause, win, daily. --buttons prints the buttons on the screen.
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <tuple>

#include "cli/CommandLine.h"
#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/frame/App.h"
#include "engine/net/NetworkStatus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SdlPlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Holder.h"
#include "game/board/LevelManager.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/progress/ResourceManager.h"
#include "game/rules/Solver.h"
#include "game/scenes/GameScenes.h"

namespace {

[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "screens: " << bad << "\n"
              << "usage: screens --shot NAME [--size WxH] [--buttons] --out FILE.png\n";
    std::exit(2);
}

/// The game, stepped frame by frame at 60 a second, and tapped where its buttons are.
class Player {
public:
    explicit Player(eng::sdl::SdlBackend& backend) : backend_(backend) {}
    /// Frames drawn as in a window, so that pictures painted on other threads are ready.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::App::Current().Frame(1.0 / 60, [this] { backend_.Render(); });
    }
    /// Steps until `done` (at most `limit` frames); fails with `what` otherwise.
    void Until(const std::function<bool()>& done, const std::string& what, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        if (!done()) throw eng::EngineError("screens: never reached " + what);
    }
    /// Steps until scene `name` is on and the loading cover has gone, then a little more.
    void Reach(const std::string& name) {
        Until(
            [&] {
                const LoadingPanel* cover = SharedPanels::LoadingPanel();
                return eng::SceneManager::ActiveSceneName() == name &&
                       !eng::SceneManager::LoadPending() && cover && !cover->Showing();
            },
            "the scene " + name);
        Frames(40);
    }
    /// Taps the shown button `name` under the shown object `under`, then lets it open what
    /// it opens.
    void Tap(const std::string& under, const std::string& name, int settle = 40) {
        Settle();
        eng::GameObject* button = Shown(Shown(nullptr, under), name, true);
        if (!button) throw eng::EngineError("screens: no button " + name + " under " + under);
        TapAt(button->GetComponent<eng::ui::RectTransform>()->ScreenRect().Center());
        Frames(settle);
    }
    /// Taps `name` under `under` when it is on screen.
    void TapIfShown(const std::string& under, const std::string& name) {
        eng::GameObject* root = Shown(nullptr, under);
        if (root && Shown(root, name, true)) Tap(under, name);
    }
    void TapAt(eng::Vec2 p) {
        eng::Input::FeedPointerDown(p);
        Frames(1);
        eng::Input::FeedPointerUp(p);
        Frames(1);
    }
    /// Wins the level on the board through taps on its holders, in its fewest moves.
    void Win() {
        LevelManager* board = LevelManager::Instance();
        if (!board) throw eng::EngineError("screens: no board to win");
        for (auto m : solver::Solve(board->Board()).moves) {
            TapHolder(*board, m.from);
            TapHolder(*board, m.to);
            Frames(20);
        }
    }
    /// Prints the paths of the buttons on screen.
    void ListButtons() {
        Settle();
        for (const auto& root : eng::World::Current().Roots()) List(root.get(), "");
    }

private:
    static void Settle() {
        eng::ui::CanvasWalk walk;
        for (eng::ui::Canvas* canvas : eng::ui::Canvas::Sorted())
            walk.Run(*canvas, eng::Screen::Width(), eng::Screen::Height());
    }
    /// The first object named `name` that is shown, under `root` (or anywhere); with
    /// `button`, only one with an enabled button.
    static eng::GameObject* Shown(eng::GameObject* root, const std::string& name,
                                  bool button = false) {
        if (root) return Search(root, name, button);
        for (const auto& r : eng::World::Current().Roots())
            if (eng::GameObject* found = Search(r.get(), name, button)) return found;
        return nullptr;
    }
    static eng::GameObject* Search(eng::GameObject* o, const std::string& name, bool button) {
        if (!o || !o->ActiveInHierarchy()) return nullptr;
        if (o->Name() == name) {
            auto* b = o->GetComponent<eng::ui::Button>();
            if (!button || (b && b->Enabled())) return o;
        }
        for (std::size_t i = 0; i < o->ChildCount(); ++i)
            if (eng::GameObject* found = Search(o->Child(i), name, button)) return found;
        return nullptr;
    }
    static void List(eng::GameObject* o, const std::string& path) {
        if (!o->ActiveInHierarchy()) return;
        const std::string here = path.empty() ? o->Name() : path + "/" + o->Name();
        if (auto* b = o->GetComponent<eng::ui::Button>(); b && b->Enabled())
            std::cout << here << "\n";
        for (std::size_t i = 0; i < o->ChildCount(); ++i) List(o->Child(i), here);
    }
    eng::sdl::SdlBackend& backend_;

    void TapHolder(const LevelManager& board, int index) {
        const Holder& h = *board.Holders().at(std::size_t(index));
        const eng::Vec3 s = eng::Camera::Main()->WorldToScreenPoint(
            h.transform().TransformPoint({0, 4 * h.BallRadius(), 0}));
        TapAt({s.x, s.y});
    }
};

/// Plays from the menu to `shot`; false for an unknown name.
bool PlayTo(Player& p, const std::string& shot) {
    p.Reach("MainMenu");
    if (shot == "consent") return true;
    p.Tap("ConsentPanel", "NoButton");
    if (shot == "menu") return true;
    if (shot == "grid") return p.Tap("MenuPanel", "LevelsButton"), true;
    if (shot == "modes") return p.Tap("MenuPanel", "ModesButton"), true;
    if (shot == "code") return p.Tap("MenuPanel", "CodeButton"), true;
    if (shot == "shop" || shot == "shop-tubes") {
        p.Tap("MenuPanel", "ShopButton");
        if (shot == "shop-tubes") p.Tap("ShopPanel", "TubesTab");
        return true;
    }
    if (shot == "maker") {
        p.Tap("MenuPanel", "MakerButton");
        p.Frames(60);
        return true;
    }
    if (shot == "hearts") {
        ResourceManager::SetHeart(3);
        p.Frames(2);
        return p.Tap("TopBar", "Hearts"), true;
    }
    if (shot == "settings" || shot == "privacy" || shot == "tutorial") {
        p.Tap("TopBar", "SettingsButton");
        if (shot == "privacy") p.Tap("SettingPanel", "PrivacyButton");
        if (shot == "tutorial") p.Tap("SettingPanel", "HowToPlayButton");
        return true;
    }
    if (shot == "daily") {
        p.Tap("MenuPanel", "DailyButton");
        p.Reach("Main");
        p.TapIfShown("SharedUI", "GotItButton");  // a first game opens with how to play
        return true;
    }
    if (shot != "level" && shot != "pause" && shot != "win") return false;
    p.Tap("MenuPanel", "PlayButton");
    p.Reach("Main");
    // The first level opens with how to play (a shot of its own).
    p.TapIfShown("SharedUI", "GotItButton");
    if (shot == "pause") p.Tap("GamePlayPanel", "MenuButton");
    if (shot == "win") {
        p.Win();
        // The panel opens and its stars, coins and chapter bar play to their end.
        p.Frames(240);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot, out;
    bool buttons = false;
    eng::sdl::BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.audio = false;
    backendOptions.width = 390;
    backendOptions.height = 844;
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        const std::string& a = args.Option();
        if (a == "--shot")
            shot = args.Value();
        else if (a == "--out")
            out = args.Value();
        else if (a == "--buttons")
            buttons = true;
        else if (a == "--size")
            std::tie(backendOptions.width, backendOptions.height) = args.Size();
        else
            args.Unknown();
    }
    if (shot.empty() || out.empty()) Usage("--shot and --out are needed");

    try {
        eng::sdl::SdlBackend backend(backendOptions);
        // No data folder: a first start's player, kept in memory.
        eng::App app;
        eng::Platform::SetServices(
            std::make_unique<eng::sdl::SdlPlatformServices>(backend, "com.tubesort.game", false));
        backend.RefreshScreenSize();
        eng::NetworkStatus::Set(eng::NetworkReachability::LocalNetwork);
        RegisterGameScenes();
        eng::SceneManager::LoadSceneNow(StartSceneName());
        Player player(backend);
        if (!PlayTo(player, shot)) Usage("unknown shot '" + shot + "'");
        if (buttons) player.ListButtons();
        backend.QueueScreenshot(out);
        app.Frame(1.0 / 60, [&backend] { backend.Render(); });
        backend.FlushScreenshots();
        eng::Platform::SetServices(nullptr);
        std::cout << "screens: " << out << "\n";
        return 0;
    } catch (const eng::EngineError& e) {
        std::cerr << e.what() << "\n";
        eng::Platform::SetServices(nullptr);
        return 1;
    }
}
