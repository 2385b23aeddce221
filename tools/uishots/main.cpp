// uishots: draws one shared panel over a background, headless, and saves the picture.
//   uishots --shot heart-offer --out heart.png
// Shots: topbar, topbar-low, heart-offer, coin-offer, undo-offer, reset-offer, full-life,
// no-video, shortfall,
// picture, pause, settings, tutorial, loading, video, confirm, info, rating, consent,
// dialog-rate, dialog-text, dialog-button, dialog-picture.
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>

#include "cli/CommandLine.h"
#include "engine/core/Camera.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/frame/App.h"
#include "engine/net/NetworkStatus.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ads/AdsManager.h"
#include "game/art/Icons.h"
#include "game/flow/LoadingPanel.h"
#include "game/panels/ConsentPanel.h"
#include "game/panels/GamePlayPanel.h"
#include "game/panels/OutOfHeartPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PrivacyPanel.h"
#include "game/panels/RatingPopUp.h"
#include "game/panels/SettingPanel.h"
#include "game/panels/SharedPanels.h"
#include "game/panels/TopbarPanel.h"
#include "game/panels/TutorialPanel.h"
#include "game/progress/ResourceManager.h"
#include "game/scenes/SharedUI.h"
#include "game/ui/FillScreen.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/SharedUIManager.h"

namespace {

// Never returns, so code after a call may rely on the check that led to it. It serves main
// directly and is also passed to the argument parser. Exit code 2 means a bad command line, while
// main returns 1 for an engine error.
[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "uishots: " << bad << "\n"
              << "usage: uishots --shot NAME [--frames N] [--size WxH] --out FILE.png\n";
    std::exit(2);
}

// Sets up the scene objects that lie behind the panels. No pointers are kept, since nothing here
// changes these objects later. The sorting order of -100 puts the background under renderers with
// a higher order.
void Background() {
    auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(9.6f);
    auto* bg = eng::GameObject::Create("Background");
    bg->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(-100);
    bg->AddComponent<FillScreen>();
}

/// Opens the dialog of `shot` through the ads manager; false for an unknown name.
bool OpenDialog(const std::string& shot) {
    // The manager must already exist: main adds it for names that start with "dialog-", the same
    // prefix test that leads here from Open. Keep the two tests in step, or this pointer has
    // nothing behind it.
    AdsManager* ads = AdsManager::Instance();
    // The result is whether a pop-up came back, so a null one is reported to the caller just like
    // an unknown name.
    if (shot == "dialog-rate") return ads->ShowRateUsPopUp() != nullptr;
    if (shot == "dialog-text")
        return ads->ShowPopUp("Notice", "NEW LEVELS!", "OK", "",
                              "Fifty fresh levels are waiting in Expert mode.", nullptr);
    if (shot == "dialog-button")
        return ads->ShowPopUp("Notice", "ALL SORTED!", "GREAT", "No", "", nullptr);
    if (shot == "dialog-picture")
        return ads->ShowPopUp("Notice", "FREE COINS", "YES", "NO",
                              "Watch a short video and get 50 coins?",
                              eng::Sprite::Create(art::Icon(art::IconKind::Coins, 220)));
    // Reached by a name with the right prefix but no case above, such as "dialog-foo".
    return false;
}

/// Opens the panel of `shot`; returns false for an unknown name.
bool Open(const std::string& shot) {
    // Both panels are fetched and the bar is shown before the name is checked, so CreateSharedUI
    // has to run before this function for every shot.
    TopbarPanel* bar = SharedPanels::topBar();
    OutOfHeartPanel* offer = SharedPanels::outOfHeartPanel();
    const bool game = shot == "pause";
    // The heart count is lowered before the bar is shown, so the bar opens with 3 hearts already
    // set.
    if (shot == "topbar-low" || shot == "heart-offer") ResourceManager::SetHeart(3);
    bar->Show(true, game);
    if (shot == "topbar" || shot == "topbar-low") return true;
    if (shot == "heart-offer")
        offer->BuyHeart();
    else if (shot == "coin-offer" || shot == "video")
        bar->CoinStore();
    else if (shot == "full-life")
        bar->HeartStore();
    else if (shot == "undo-offer")
        offer->SHOW(GamePlayPanel::UndoOffer(), nullptr);
    else if (shot == "reset-offer")
        offer->SHOW(GamePlayPanel::ResetOffer(), nullptr);
    else if (shot == "no-video")
        offer->OnWatchVideoPurchase();
    else if (shot == "shortfall") {
        // Replaces the 1250 coins set by main, and must come before the purchase so that it is
        // tried with only 40.
        ResourceManager::SetCoins(40);
        offer->BuyHeart();
        offer->OnCoinsPurchase();
    } else if (shot == "picture")
        offer->SHOW("UNLOCKED!", "The new background is yours. Enjoy!",
                    eng::Sprite::Create(art::Icon(art::IconKind::Coins, 260)));
    else if (shot == "pause" || shot == "settings")  // the bar's mode picks the panel
        bar->OnSettingClick();
    else if (shot == "tutorial")
        SharedPanels::TutorialPanel()->Show(true);
    else if (shot == "loading")
        SharedPanels::LoadingPanel()->Show(true);
    else if (shot == "confirm")
        SharedUIManager::PopUpPanel()->ShowAsConfirmation(
            "SKIP LEVEL?",
            "This level pays no coins when skipped, and the next one costs a heart. Skip it?");
    else if (shot == "info")
        SharedUIManager::PopUpPanel()->ShowAsInfo("NO INTERNET",
                                                  "Connect to the internet to watch a video.");
    else if (shot == "rating")
        SharedPanels::RatingPopUp()->Show(true);
    else if (shot == "consent")
        SharedPanels::ConsentPanel()->Show(true);
    else if (shot == "privacy")
        SharedPanels::ConsentPanel()->_privacyPanel->Show(true);
    else if (shot.rfind("dialog-", 0) == 0)
        return OpenDialog(shot);
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot, out;
    // 40 frames at 1/60 second give the panel about 0.67 seconds of game time before the picture
    // is taken.
    int frames = 40;
    eng::sdl::BackendOptions backendOptions;
    backendOptions.headless = true;
    backendOptions.audio = false;
    backendOptions.width = 1080;
    backendOptions.height = 1920;
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        const std::string& a = args.Option();
        if (a == "--shot")
            shot = args.Value();
        else if (a == "--out")
            out = args.Value();
        else if (a == "--frames")
            frames = args.Whole(0, 100'000'000);
        else if (a == "--size")
            std::tie(backendOptions.width, backendOptions.height) = args.Size();
        else
            args.Unknown();
    }
    // Checked before the backend starts, so an incomplete command line costs no engine setup.
    if (shot.empty() || out.empty()) Usage("--shot and --out are needed");

    try {
        // Declared before the app so that it is destroyed after it; the render callback below also
        // holds it by reference.
        eng::sdl::SdlBackend backend(backendOptions);
        eng::App app;
        backend.RefreshScreenSize();
        // A fixed moment, so the countdown reads the same in every picture.
        eng::WallClock::Set(eng::WallClock::TimePoint(std::chrono::hours(24 * 365 * 55)));
        eng::NetworkStatus::Set(eng::NetworkReachability::LocalNetwork);
        Background();
        // rfind with position 0 can match only at the start: "dialog-text" gives 0, while
        // "my-dialog-text" gives npos.
        const bool dialog = shot.rfind("dialog-", 0) == 0;
        if (shot == "video" || dialog)
            eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        CreateSharedUI();
        if (dialog) ConnectDialogs(*AdsManager::Instance());
        // Set before Open, because the "shortfall" shot puts its own lower amount over this one.
        ResourceManager::SetCoins(1250);
        // Usage ends the process through std::exit, so the backend and app on this stack are not
        // unwound and no picture is written.
        if (!Open(shot)) Usage("unknown shot '" + shot + "'");
        for (int f = 1; f <= frames; ++f) {
            // The local video is ready about two seconds in (one to ask, one to load).
            if (shot == "video" && f == 150)
                SharedPanels::outOfHeartPanel()->OnWatchVideoPurchase();
            // Integer division makes this step 16 ms, while the app is given 1/60 second. Over 40
            // frames the wall clock moves 640 ms and game time about 667 ms. The "video" tap above
            // comes at frame 150, so that shot needs --frames 150 or more; with fewer, it shows
            // only the coin store opened by Open.
            eng::WallClock::Advance(std::chrono::milliseconds(1000 / 60));
            app.Frame(1.0 / 60, [&] { backend.Render(); });
        }
        // Queued after the loop, so the picture shows the state the last frame left. The flush has
        // to follow while the backend is still alive, and the success line is printed only after
        // it.
        backend.QueueScreenshot(out);
        backend.FlushScreenshots();
        std::cout << "uishots: " << out << "\n";
        return 0;
    } catch (const eng::EngineError& e) {
        std::cerr << "uishots: " << e.what() << "\n";
        return 1;
    }
}
