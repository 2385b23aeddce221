/*
 * Times the making of the game's pictures and sounds, with no engine app or window set up.
 * Backgrounds are measured one by one, the index arriving as the benchmark's argument, while balls
 * and sounds are looped over inside an iteration, so those figures are totals for the whole set.
 * Each result's data pointer goes to DoNotOptimize so that the compiler keeps the work.
 */
#include <benchmark/benchmark.h>

#include "game/art/ArtSet.h"
#include "game/art/Background.h"
#include "game/art/Ball.h"
#include "game/art/Palette.h"
#include "game/audio/Sounds.h"

namespace {

// What start-up pays: every piece at 1080 x 1920 sizes, one background at full screen.
void BM_DrawArtSet(benchmark::State& state) {
    for (auto _ : state) {
        art::ArtSet set = art::DrawArtSet({}, int(state.range(0)));
        benchmark::DoNotOptimize(set.background.pixels.data());
    }
}
// DenseRange includes both ends, hence the - 1: four backgrounds would give the indices 0 to 3.
BENCHMARK(BM_DrawArtSet)->DenseRange(0, art::BackgroundCount() - 1)->Unit(benchmark::kMillisecond);

void BM_FullScreenBackground(benchmark::State& state) {
    for (auto _ : state) {
        eng::Image img = art::Background(int(state.range(0)), 1080, 1920);
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_FullScreenBackground)
    ->DenseRange(0, art::BackgroundCount() - 1)
    ->Unit(benchmark::kMillisecond);

void BM_AllBalls(benchmark::State& state) {
    for (auto _ : state)
        for (int g = 0; g < art::BallColorCount(); ++g) {
            eng::Image img = art::Ball(g, 112);
            benchmark::DoNotOptimize(img.pixels.data());
        }
}
BENCHMARK(BM_AllBalls)->Unit(benchmark::kMillisecond);

void BM_AllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (int k = 0; k < sfx::kSoundKindCount; ++k) {
            eng::SoundData s = sfx::Sound(sfx::SoundKind(k));
            benchmark::DoNotOptimize(s.samples.data());
        }
}
BENCHMARK(BM_AllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
