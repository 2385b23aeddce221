// The frame that builds the menu, headless at 540 x 960: `tubesort --headless --frames 60`
// reports how long each frame took (TUBESORT_REPORT_FRAME_TIMES), the start scene's first
// frame aside; the longest of the others is the one in which the menu scene is built and first
// drawn behind the closing cover. Timed on a first start (empty data folder: the menu's art is
// painted) and on a later start (the art cache is read). Each run is a new process, since the
// art of a run is kept for the run. `target_ms`: a frame at 60 Hz; `frames_over_target`: how
// many of the 59 frames took longer (the cover closing over the menu is drawn too).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ChildProcess.h"

namespace {

struct Frames {
    double first = 0, longest = 0;
    int longestAt = 0;
    int over = 0;  // frames after the first longer than one at 60 Hz
    bool ok = false;
};

Frames RunOnce(const std::string& data) {
    bench::Child child =
        bench::Spawn({bench::GameExe(), "--headless", "--frames", "60", "--data-dir", data},
                     {"TUBESORT_REPORT_FRAME_TIMES=1"}, true);
    if (!child.Started()) return {};
    std::string seen;
    char buf[4096];
    for (ssize_t n; (n = read(child.out, buf, sizeof buf)) > 0;) seen.append(buf, std::size_t(n));
    Frames f;
    f.ok = bench::Wait(child).ok;
    std::size_t at = 0;
    for (std::size_t next; (next = seen.find("frame ", at)) != std::string::npos; at = next + 6) {
        int frame = 0;
        double ms = 0;
        if (std::sscanf(seen.c_str() + next, "frame %d %lf ms", &frame, &ms) != 2) continue;
        if (frame == 1) {
            f.first = ms;
            continue;
        }
        if (ms > 1000.0 / 60) ++f.over;
        if (ms > f.longest) f.longest = ms, f.longestAt = frame;
    }
    f.ok = f.ok && f.longestAt > 0;
    return f;
}

const std::string kData = bench::RunFolder("menu-frame").string();

void MenuFrame(benchmark::State& state, bool fresh) {
    std::filesystem::remove_all(kData);
    if (!fresh) RunOnce(kData);  // fills the art cache
    double longest = 0, first = 0, at = 0, over = 0;
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(kData);
        const Frames f = RunOnce(kData);
        if (!f.ok) {
            state.SkipWithError("could not run the game");
            return;
        }
        state.SetIterationTime(f.longest / 1000);
        longest += f.longest;
        first += f.first;
        at += f.longestAt;
        over += f.over;
    }
    const double n = double(state.iterations());
    state.counters["menu_frame_ms"] = longest / n;
    state.counters["first_frame_ms"] = first / n;
    state.counters["at_frame"] = at / n;
    state.counters["frames_over_target"] = over / n;
    state.counters["target_ms"] = 1000.0 / 60;
    std::filesystem::remove_all(kData);
}

void BM_MenuBuildingFrame_FirstStart(benchmark::State& state) {
    MenuFrame(state, true);
}
void BM_MenuBuildingFrame_LaterStart(benchmark::State& state) {
    MenuFrame(state, false);
}
BENCHMARK(BM_MenuBuildingFrame_FirstStart)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuBuildingFrame_LaterStart)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

}  // namespace
