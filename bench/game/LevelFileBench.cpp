// Start-up cost of the level side of the resource store: reading the four shipped level
// files and building the catalogue. Target: under 5 ms together.
#include <benchmark/benchmark.h>

#include "game/progress/ResourceManager.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelResources.h"

namespace {

void BM_ShippedLevelsAndCatalogue(benchmark::State& state) {
    const std::vector<LevelText> texts = ShippedLevelTexts();
    for (auto _ : state) {
        // A new store on each pass, so no pass profits from levels already read; its construction
        // is part of the time, while fetching the texts is not.
        ResourceManager store(texts);
        store.InitLevels();
        benchmark::DoNotOptimize(store.GetLevel(549));
    }
}
BENCHMARK(BM_ShippedLevelsAndCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseShippedLevelFiles(benchmark::State& state) {
    const std::vector<LevelText> texts = ShippedLevelTexts();
    size_t bytes = 0;
    // This is the size of one pass over the files. Multiplied by the iterations below it gives the
    // total the library turns into a rate: 3 passes over 1,000 bytes count as 3,000.
    for (const LevelText& t : texts) bytes += t.text.size();
    for (auto _ : state)
        for (const LevelText& t : texts) benchmark::DoNotOptimize(ParseLevelGroup(t.text, t.name));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseShippedLevelFiles)->Unit(benchmark::kMillisecond);

// The same files through the full reader alone: what the quick read saves at every start.
void BM_ParseShippedLevelFilesFullReader(benchmark::State& state) {
    const std::vector<LevelText> texts = ShippedLevelTexts();
    size_t bytes = 0;
    for (const LevelText& t : texts) bytes += t.text.size();
    for (auto _ : state)
        for (const LevelText& t : texts)
            benchmark::DoNotOptimize(ParseLevelGroupChecked(t.text, t.name));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseShippedLevelFilesFullReader)->Unit(benchmark::kMillisecond);

void BM_CatalogueGenerator(benchmark::State& state) {
    // Built once with no level texts, so the loop times LevelJason without any file parsing,
    // called repeatedly on the same store.
    ResourceManager store(std::vector<LevelText>{});
    for (auto _ : state) {
        store.LevelJason();
        benchmark::DoNotOptimize(store.LevelList().data());
    }
}
BENCHMARK(BM_CatalogueGenerator)->Unit(benchmark::kMicrosecond);

}  // namespace
