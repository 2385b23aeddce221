// The headless engine demo: a few objects glide and blink for a number of frames, then the
// program exits. It is built as tubesort instead of the game when the SDL backend is not.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/DataDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/frame/App.h"

namespace {

class Glider : public eng::Component {
protected:
    // Blink is static and gets the object as a parameter, so the routine holds its own copy of the
    // pointer across its waits.
    void Start() override { StartCoroutine(Blink(gameObject())); }
    void Update() override {
        auto p = transform().LocalPosition();
        transform().SetLocalPosition({p.x + eng::Time::DeltaTime(), p.y, p.z});
    }

private:
    static eng::Routine Blink(eng::GameObject* go) {
        // The wait comes before the log line, so nothing is logged at the start. Three waits of
        // 0.5 put the third blink 1.5 s or more into the run, and a run with too few frames ends
        // before it.
        for (int i = 0; i < 3; ++i) {
            co_await eng::WaitSeconds{0.5};
            eng::Log::Info("demo: ", go->Name(), " blinks at ", eng::Time::TimeSinceStart(), " s");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::string dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The check i + 1 < argc keeps ++i inside the arguments: a last "--frames" with no value
        // is skipped like an unknown word. The ++i also consumes the value, so it is not read as
        // an option itself.
        if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--data-dir" && i + 1 < argc)
            dataDir = argv[++i];
    }
    std::cout << "Tube Sort engine demo (headless: this build has no window backend)\n";
    eng::App app({.dataDir = eng::ResolveDataDir(dataDir)});
    eng::SceneManager::Register("Demo", [] {
        for (int i = 0; i < 3; ++i)
            eng::GameObject::Create("Ball " + std::to_string(i + 1))->AddComponent<Glider>();
    });
    eng::SceneManager::LoadSceneNow("Demo");
    // With nothing stored the default 0 makes this run number 1; a stored 4 makes it 5.
    int runs = app.Store().GetInt("demo_runs", 0) + 1;
    app.Store().SetInt("demo_runs", runs);
    app.RunFrames(frames);
    std::cout << "ran " << frames << " frames; demo run number " << runs << " (kept in "
              << app.Store().File().string() << ")\n";
    return 0;
}
