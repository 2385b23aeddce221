/*
 * Builds the objects that watch for a network connection and, for the game scene, those that keep
 * time. A flag set beforehand decides whether AddGuardIfRequired hands over to AddGuard, which
 * builds one object tree: the guard at the root and, below it, a hidden canvas with two panels
 * made by the same helper. The guard is given the canvas and both panels last, once they are
 * complete. The time service stands apart and ignores the flag.
 */
#include "game/scenes/NetworkObjects.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "game/art/Ball.h"
#include "game/art/Palette.h"
#include "game/art/Signal.h"
#include "game/net/InternetAvailabilityCheck.h"
#include "game/net/InternetTime.h"
#include "game/net/OfflineEarning.h"
#include "game/scenes/UiKit.h"
#include "game/ui/SharedUIManager.h"

namespace NetworkObjects {
namespace {

using eng::Vec2;
using namespace UiKit;

// Read at the moment a guard is asked for, so a later change neither adds a guard to a scene
// already built nor removes one.
bool g_requireNetwork = false;

/// The search panel's balls hop one after another. Game time stands still while the overlay
/// shows, so they count real time.
class HoppingBalls : public eng::Component {
protected:
    void Update() override {
        constexpr double kPeriod = 1.2, kHeight = 26, kStagger = 0.12;
        const double t = eng::Time::RealtimeSinceStartup();
        int i = 0;
        for (auto& ball : gameObject()->Children()) {
            // The stagger is a share of the period, so each ball runs 0.12 * 1.2 = 0.144 s behind
            // the one before. At t = 2.64 the first ball has phase 0.2 and stands at its full 26,
            // the second has 0.08 and is at about 15, and the third has 0.96 and rests.
            const double phase = std::fmod(t / kPeriod - i++ * kStagger, 1.0);
            // A hop in the first part of each period, at rest for the remainder.
            const double hop = phase < 0.4 ? std::sin(phase / 0.4 * 3.14159265358979) : 0;
            ball->transform().SetLocalPosition({0, float(kHeight * hop), 0});
        }
    }
};

constexpr int kIconPixels = 300;
constexpr Vec2 kPanelSize{860, 1000};

eng::SpritePtr Signal(bool crossed) {
    // The key holds only which picture it is, not its size; that is enough while both are drawn at
    // kIconPixels.
    return CachedSprite(crossed ? "signal/crossed" : "signal/whole",
                        [crossed] { return art::SignalIcon(kIconPixels, crossed); });
}

/// A panel of the overlay: its frame, the signal picture and a line of text under it.
eng::GameObject* Panel(eng::GameObject* canvas, const std::string& name, const std::string& title,
                       bool crossed, const std::string& message) {
    auto* frame = Frame(name, canvas, kPanelSize, title);
    // Measured from the panel's middle, the picture spans 0 to 300 and the text below spans -170
    // to -10, which leaves a gap of 10.
    Picture("Signal", frame, Signal(crossed), {0.5f, 0.5f}, {0, 150},
            {float(kIconPixels), float(kIconPixels)});
    auto* text = LabelAt("Message", frame, message, 50, ToUi(art::ui::kInk), {0.5f, 0.5f}, {0, -90},
                         {740, 160});
    text->SetBold(false);
    return frame;
}

}  // namespace

bool RequireNetwork() {
    return g_requireNetwork;
}
void SetRequireNetwork(bool on) {
    g_requireNetwork = on;
}

InternetAvailabilityCheck* AddGuardIfRequired() {
    return g_requireNetwork ? AddGuard() : nullptr;
}

InternetAvailabilityCheck* AddGuard() {
    auto* root = eng::GameObject::Create("InternetAvailabilityCheck");
    // The guard sits on the root, not on the canvas, so hiding the overlay leaves the guard's own
    // object active. It has to exist before the button whose handler captures it.
    auto* guard = root->AddComponent<InternetAvailabilityCheck>();

    auto* canvas = eng::GameObject::Create("InternetCheckCanvas", root);
    auto* surface = canvas->AddComponent<eng::ui::Canvas>();
    surface->SetSortingOrder(kOverlayOrder);
    surface->SetFitReference(true);
    canvas->SetActive(false);
    Dimmer(canvas);

    auto* noConnection = Panel(canvas, "NoInternetConnectionPanel", "NO INTERNET", true,
                               "Check your Wi-Fi or mobile data, then try again.");
    PillButton("CheckButton", noConnection, art::ButtonColor::Green, "TRY AGAIN", {0.5f, 0},
               {0, 150}, {560, 150})
        ->onClick.AddPersistentListener([guard] {
            SharedUIManager::OnClickSound();
            guard->OnClickCheckButton();
        });

    auto* search = Panel(canvas, "SearchInternetConnectionPanel", "SEARCHING", false,
                         "Looking for a connection...");
    // Five balls of 80 with four gaps of 22 take 488 of the 520 width; a sixth would not fit.
    auto* balls = Node("Balls", search, {0.5f, 0}, {0, 190}, {520, 90});
    auto* row = balls->AddComponent<eng::ui::HorizontalLayoutGroup>();
    row->SetSpacing(22);
    row->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    for (int g = 0; g < 5; ++g)
        Picture("Ball", balls,
                CachedSprite("ball/" + std::to_string(g) + "/80", [g] { return art::Ball(g, 80); }),
                {0.5f, 0.5f}, {}, {80, 80});
    balls->AddComponent<HoppingBalls>();
    // Only this panel is switched off by itself, so showing the canvas brings up the no-connection
    // panel first.
    search->SetActive(false);

    guard->SetCanvas(canvas);
    guard->SetNoInternetConnectionPanel(noConnection);
    guard->SetSearchInternetConnectionPanel(search);
    return guard;
}

InternetTime* AddTimeService() {
    auto* service = eng::GameObject::Create("InternetTime")->AddComponent<InternetTime>();
    // The holder gets an object of its own and is not returned; the caller receives only the time
    // service.
    eng::GameObject::Create("OfflineEarning")->AddComponent<OfflineEarning>();
    return service;
}

}  // namespace NetworkObjects
