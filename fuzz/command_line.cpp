// Command lines of any words, split at zero bytes, read with the program's options: each is
// taken or refused through the usage function, never a crash or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {
// A type of its own, so the catch below takes refusals alone and any other exception escapes as a
// failure.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Throwing leaves Parse at the refused word and lets the process go on to the next input.
void Usage(const std::string& bad) {
    throw Refused(bad);
}

// Reads every option until Next reports the end; the values are dropped, since only the reading is
// being exercised.
void Parse(int argc, char** argv) {
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        const std::string& a = args.Option();
        if (a == "--headless") {
        } else if (a == "--frames" || a == "--autoplay") {
            (void)args.Whole(1, 100'000'000);
        } else if (a == "--screenshot") {
            (void)cli::FileInExistingFolder(Usage, a, args.Value());
        } else if (a == "--data-dir" || a == "--scene") {
            (void)cli::NonEmpty(Usage, a, args.Value());
        } else if (a == "--size") {
            (void)args.Size();
        } else if (a == "--tap") {
            const std::string example = "X,Y@FRAME";
            // Splits the frame off first, then the point: "5,7@30" gives "5,7" and "30", then "5"
            // and "7".
            auto [point, frame] = cli::SplitOnce(Usage, a, args.Value(), '@', example);
            auto [x, y] = cli::SplitOnce(Usage, a, point, ',', example);
            (void)cli::WholeNumber(Usage, a, x, 0, 16384);
            (void)cli::WholeNumber(Usage, a, y, 0, 16384);
            (void)cli::WholeNumber(Usage, a, frame, 1, 100'000'000);
        } else {
            args.Unknown();
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first word stands in for the program name, as argv[0] does.
    std::vector<std::string> words{"tubesort"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            // Two zero bytes in a row produce an empty word.
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    // The last word has no closing zero byte, so it is added here, even when empty.
    words.push_back(word);
    std::vector<char*> argv;
    // Pointers are taken only once the list is complete, because growing it could move the
    // strings.
    for (auto& w : words) argv.push_back(w.data());
    // Ends the array with null, as main's argv does; argc leaves it out.
    argv.push_back(nullptr);
    try {
        Parse(int(words.size()), argv.data());
    } catch (const Refused& r) {
        // A refusal must carry a message, so an empty one counts as a failure.
        if (std::string(r.what()).empty()) __builtin_trap();
    }
    return 0;
}
