// levelgen: builds and checks the shipped level files.
//   levelgen generate [--out DIR] [--threads N]   writes easy/normal/hard/expert.json
//   levelgen verify FILE...                         re-proves every level of the files
//   levelgen curve [--threads N] [--band W] DIR     grades the four files of DIR anew and
//                                                   prints the difficulty along the catalogue
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CpuCount.h"
#include "game/rules/LevelFile.h"
#include "tools/levelgen/Curve.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Verifier.h"

namespace {

// Returns 2 so that a caller can tell a wrong command line from a run that failed, which returns
// 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: levelgen generate [--out DIR] [--threads N]\n"
                 "       levelgen verify FILE...\n"
                 "       levelgen curve [--threads N] [--band W] DIR\n");
    return 2;
}

int Generate(const std::vector<std::string>& args) {
    std::string out = "data/levels";
    int threads = eng::UsableCores();
    for (size_t i = 0; i < args.size(); ++i) {
        // An option given last without its value fails the i + 1 test and ends in Usage; otherwise
        // ++i steps over the value so that it is not read as an option.
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--threads" && i + 1 < args.size())
            threads = std::stoi(args[++i]);
        else
            return Usage();
    }
    const auto start = std::chrono::steady_clock::now();
    // All levels are chosen before the first file is opened, so an exception from here leaves the
    // existing files untouched.
    const auto files = levelgen::GenerateLevels(
        levelgen::ShippedSettings(), levelgen::CatalogueOrder(), threads,
        [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    for (int m = 0; m < kGameModeCount; ++m) {
        const std::string path = out + "/" + std::string(LevelFileName(static_cast<GameMode>(m)));
        // Binary mode keeps the line ends as WriteLevelFile made them on every platform. Opening
        // empties a file that already exists.
        std::ofstream file(path, std::ios::binary);
        file << levelgen::WriteLevelFile(files[m]);
        // A failed open shows up here too, since writing to an unopened stream leaves it failed.
        // Files of the modes before this one are already written by then.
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

// The file's text named by its last path part; an unreadable file gets an empty text, which
// the level reader reports as not valid JSON under that name.
LevelText ReadLevelText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name; "data/levels/easy.json" gives "easy.json".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return {name, file ? text.str() : ""};
}

// Reads all the files first and hands them over in one call, because duplicates are looked for
// across the whole set. Returns 0 only when no file has a problem.
int Verify(const std::vector<std::string>& paths) {
    if (paths.empty()) return Usage();
    std::vector<LevelText> texts;
    for (const std::string& path : paths) texts.push_back(ReadLevelText(path));
    int levels = 0, problems = 0;
    for (const levelgen::FileReport& r : levelgen::VerifyLevelTexts(texts)) {
        levels += r.levels;
        // A file that does not parse counts here as one problem and no levels.
        problems += static_cast<int>(r.problems.size());
        if (r.problems.empty())
            std::printf("%s: ok, %d levels proven solvable (hardest proof %zu boards)\n",
                        r.name.c_str(), r.levels, r.hardestProof);
        else
            std::printf("%s: FAILED, %d levels, %zu problems\n", r.name.c_str(), r.levels,
                        r.problems.size());
        for (const std::string& p : r.problems) std::printf("  %s\n", p.c_str());
    }
    // The joined string is a temporary that lives until printf returns, so its c_str() stays valid
    // for the call.
    std::printf("%zu files, %d levels, %s\n", paths.size(), levels,
                problems == 0 ? "all ok" : (std::to_string(problems) + " problems").c_str());
    return problems == 0 ? 0 : 1;
}

// Grades the levels of each mode's file on several threads, lays the scores along the catalogue
// order and prints the bands and jumps. Unlike verify, it does not skip a file that fails to
// parse: the exception leaves the function before anything is printed.
int Curve(const std::vector<std::string>& args) {
    int threads = eng::UsableCores();
    int band = 50;
    std::string dir;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--threads" && i + 1 < args.size())
            threads = std::stoi(args[++i]);
        else if (args[i] == "--band" && i + 1 < args.size())
            band = std::stoi(args[++i]);
        else if (dir.empty() && args[i].rfind("--", 0) != 0)
            dir = args[i];
        else
            return Usage();
    }
    // Checked before grading, which is the long part of the work.
    if (dir.empty() || band < 1) return Usage();
    std::array<std::vector<double>, kGameModeCount> scores;
    for (int m = 0; m < kGameModeCount; ++m) {
        const LevelText text =
            ReadLevelText(dir + "/" + std::string(LevelFileName(static_cast<GameMode>(m))));
        const LevelGroup group = ParseLevelGroup(text.text, text.name);
        // Sized before the workers start: each then writes only its own elements and the vector
        // never moves, so no lock is needed.
        scores[m].resize(group.levels.size());
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        // At least one worker runs even for --threads 0; with none, the scores would all stay at
        // 0.
        for (int t = 0; t < std::max(1, threads); ++t)
            workers.emplace_back([&] {
                // fetch_add returns the old value, so each index goes to one worker. With 3 levels
                // and 2 workers, 0, 1 and 2 are graded once each, then 3 and 4 end the two loops.
                for (size_t i; (i = next.fetch_add(1)) < group.levels.size();) {
                    const difficulty::Grade g = difficulty::GradeLevel(group.levels[i], 0);
                    // NaN keeps an unsolvable level from passing for one with a real score of 0.
                    scores[m][i] = g.measures.solvable ? g.score : std::nan("");
                }
            });
        // The workers hold references to group and next, which end with this pass of the loop, so
        // they must finish first.
        for (std::thread& w : workers) w.join();
    }
    // The same order Generate passes on, so each score lands at the position its level was chosen
    // for.
    const std::vector<GameMode> order = levelgen::CatalogueOrder();
    const std::vector<double> curve = levelgen::AlongCatalogue(order, scores);
    std::printf("%s", levelgen::BandTable(levelgen::Bands(order, curve, band)).c_str());
    const levelgen::Jump jump = levelgen::LargestJump(curve);
    std::printf("largest jump between neighbours: %.1f, positions %d -> %d (%.1f -> %.1f)\n",
                jump.size, jump.from, jump.from + 1, curve[jump.from], curve[jump.from + 1]);
    // The step from the last position back to the first has no from + 1, so it gets its own line;
    // the 550 levels of the shipped settings give 549 -> 0.
    std::printf("where the catalogue starts over, position %zu -> 0: %.1f -> %.1f\n",
                curve.size() - 1, curve.back(), curve.front());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // argc is at least 2 here, so argv + 2 is at most the end and a command without arguments gets
    // an empty list.
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "generate") return Generate(args);
        if (command == "verify") return Verify(args);
        if (command == "curve") return Curve(args);
    } catch (const std::exception& e) {
        // Reached, for example, by a --threads value that is not a number (std::stoi throws) or by
        // a mode that runs out of deals.
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return Usage();
}
