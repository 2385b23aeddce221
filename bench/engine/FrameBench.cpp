// One headless frame with 1,000 active objects, each with an updating component and a
// running routine; and one stored-settings write and read.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/frame/App.h"

namespace {

// Gives each object two kinds of work per frame: an Update call and a routine to resume.
struct Spinner : eng::Component {
    float angle = 0;
    // At the 1/60 s step used below this adds 90 / 60 = 1.5 a frame.
    void Update() override { angle += 90.f * eng::Time::DeltaTime(); }
    void Start() override { StartCoroutine(Bob(this)); }
    static eng::Routine Bob(Spinner* self) {
        // The loop has no end, so every timed frame still has all the routines to resume. The wait
        // inside it is what hands control back to the frame.
        for (;;) {
            auto p = self->transform().LocalPosition();
            self->transform().SetLocalPosition({p.x, p.y + 0.001f, p.z});
            co_await eng::NextFrame{};
        }
    }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::App app;
    for (int i = 0; i < 1000; ++i)
        eng::GameObject::Create("o" + std::to_string(i))->AddComponent<Spinner>();
    // One untimed frame first, so the one-off work of the new objects' first frame stays out of
    // the figure.
    app.Frame(1.0 / 60);
    for (auto _ : state) app.Frame(1.0 / 60);
    state.counters["objects"] = 1000;
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

struct StoreFixture {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tubesort-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::SettingsStore> store;
    StoreFixture() {
        // Clears what an earlier run with the same process id may have left, so the store starts
        // empty.
        std::filesystem::remove_all(dir);
        store = std::make_unique<eng::SettingsStore>(dir / "settings.db");
    }
    ~StoreFixture() {
        // The store must go before its folder: members are destroyed only after this body, so
        // without the reset the folder would be removed under a live store.
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_StoreWrite(benchmark::State& state) {
    eng::Log::SetConsole(false);
    StoreFixture f;
    int i = 0;
    // The value changes on each pass (1, 2, 3), so no write repeats the one before it.
    for (auto _ : state) f.store->SetInt("Coins", ++i);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreRead(benchmark::State& state) {
    eng::Log::SetConsole(false);
    StoreFixture f;
    f.store->SetInt("Coins", 42);
    // The key was written above, so this times a read that finds its value, not the fallback 5.
    for (auto _ : state) benchmark::DoNotOptimize(f.store->GetInt("Coins", 5));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
