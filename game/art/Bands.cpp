#include "game/art/Bands.h"

#include <algorithm>
#include <vector>

#include "engine/core/Jobs.h"

namespace art {

eng::Image PaintInBands(int widthPx, int heightPx, const std::function<void(Canvas&)>& painter,
                        int maxThreads) {
    int threads = maxThreads > 0 ? maxThreads : eng::Jobs::DefaultThreads();
    // Below a few hundred rows per band the repeated set-up of every call outweighs the gain.
    threads = std::clamp(std::min(threads, heightPx / 256), 1, 8);
    if (threads == 1) {
        Canvas cv(widthPx, heightPx);
        painter(cv);
        return std::move(cv).Take();
    }
    // The bands draw straight into the picture's rows: a full-screen backdrop is held once
    // while it is painted, not once in bands and again joined.
    eng::Image out(widthPx, heightPx);
    std::vector<Canvas> bands;
    bands.reserve(std::size_t(threads));
    for (int i = 0; i < threads; ++i) {
        const int y0 = heightPx * i / threads, y1 = heightPx * (i + 1) / threads;
        bands.push_back(Canvas::Band(out, y0, y1 - y0));
    }
    eng::Jobs::ParallelFor(
        bands.size(), [&](std::size_t i) { painter(bands[i]); }, threads);
    return out;
}

}  // namespace art
