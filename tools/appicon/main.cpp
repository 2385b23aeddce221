// appicon: writes the game's icon, drawn by the game's own art code, as a PNG file. The build
// runs it for the sizes the desktop's icon theme asks for.
//   appicon --size 128 --out tubesort.png
#include <cstdlib>
#include <iostream>
#include <string>

#include "cli/CommandLine.h"
#include "engine/platform/sdl/PngFile.h"
#include "game/art/AppIcon.h"

namespace {

[[noreturn]] void Usage(const std::string& bad) {
    std::cerr << "appicon: " << bad << "\n"
              << "usage: appicon --size PIXELS --out FILE.png\n";
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    std::string out;
    cli::Args args(argc, argv, Usage);
    while (args.Next()) {
        if (args.Option() == "--size")
            size = args.Whole(16, 1024);
        else if (args.Option() == "--out")
            out = args.Value();
        else
            args.Unknown();
    }
    if (size == 0 || out.empty()) Usage("--size and --out are needed");
    return eng::sdl::PngFile::Save(art::AppIcon(size), out) ? 0 : 1;
}
