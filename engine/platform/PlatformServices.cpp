/*
 * Holds the program's one set of platform services, its default package identifier and its Java
 * bridge in a single state built on first use, which the Platform functions read and replace.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/frame/App.h"

namespace eng {
namespace {
struct State {
    std::unique_ptr<PlatformServices> services;
    std::string packageId = "com.tubesort.game";
    std::unique_ptr<JavaBridge> java;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

PlatformServices& Platform::Services() {
    if (!S().services) {
        std::filesystem::path data =
            App::HasCurrent() ? App::Current().Options().dataDir : std::filesystem::path();
        // The identifier is fixed here: setting another default later does not change this set.
        S().services = std::make_unique<RecordingPlatformServices>(S().packageId, data);
    }
    return *S().services;
}

void Platform::SetServices(std::unique_ptr<PlatformServices> services) {
    S().services = std::move(services);
}

RecordingPlatformServices* Platform::Recording() {
    // Services() runs first, so asking installs a recording set when there is none.
    return dynamic_cast<RecordingPlatformServices*>(&Services());
}

void Platform::SetDefaultPackageIdentifier(std::string id) {
    S().packageId = std::move(id);
}

JavaBridge* Platform::Java() {
    return S().java.get();
}

void Platform::SetJava(std::unique_ptr<JavaBridge> bridge) {
    S().java = std::move(bridge);
}

}  // namespace eng
