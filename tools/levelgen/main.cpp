// levelgen: builds and checks the shipped level files.
//   levelgen generate [--out DIR] [--threads N]   writes easy/normal/hard/expert.json
//   levelgen verify FILE...                         re-proves every level of the files
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Verifier.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: levelgen generate [--out DIR] [--threads N]\n"
                 "       levelgen verify FILE...\n");
    return 2;
}

int Generate(const std::vector<std::string>& args) {
    std::string out = "data/levels";
    int threads = static_cast<int>(std::thread::hardware_concurrency());
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--threads" && i + 1 < args.size())
            threads = std::stoi(args[++i]);
        else
            return Usage();
    }
    const auto start = std::chrono::steady_clock::now();
    const auto files = levelgen::GenerateLevels(
        levelgen::ShippedModeSettings(), threads,
        [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    for (int m = 0; m < kGameModeCount; ++m) {
        const std::string path = out + "/" + std::string(LevelFileName(static_cast<GameMode>(m)));
        std::ofstream file(path, std::ios::binary);
        file << levelgen::WriteLevelFile(files[m]);
        if (!file) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generated in %.1f s on %d threads\n", seconds, threads);
    return 0;
}

int Verify(const std::vector<std::string>& paths) {
    if (paths.empty()) return Usage();
    std::vector<LevelText> texts;
    for (const std::string& path : paths) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!file)
            texts.push_back({name, ""});  // reported as not valid JSON
        else
            texts.push_back({name, text.str()});
    }
    int levels = 0, problems = 0;
    for (const levelgen::FileReport& r : levelgen::VerifyLevelTexts(texts)) {
        levels += r.levels;
        problems += static_cast<int>(r.problems.size());
        if (r.problems.empty())
            std::printf("%s: ok, %d levels proven solvable (hardest proof %zu boards)\n",
                        r.name.c_str(), r.levels, r.hardestProof);
        else
            std::printf("%s: FAILED, %d levels, %zu problems\n", r.name.c_str(), r.levels,
                        r.problems.size());
        for (const std::string& p : r.problems) std::printf("  %s\n", p.c_str());
    }
    std::printf("%zu files, %d levels, %s\n", paths.size(), levels,
                problems == 0 ? "all ok" : (std::to_string(problems) + " problems").c_str());
    return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "generate") return Generate(args);
        if (command == "verify") return Verify(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}
