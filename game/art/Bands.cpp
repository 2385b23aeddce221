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
    std::vector<Canvas> bands;
    bands.reserve(std::size_t(threads));
    for (int i = 0; i < threads; ++i) {
        const int y0 = heightPx * i / threads, y1 = heightPx * (i + 1) / threads;
        bands.push_back(Canvas::Band(widthPx, heightPx, y0, y1 - y0));
    }
    eng::Jobs::ParallelFor(
        bands.size(), [&](std::size_t i) { painter(bands[i]); }, threads);
    eng::Image out(widthPx, heightPx);
    auto dst = out.pixels.begin();
    for (const Canvas& b : bands)
        dst = std::copy(b.Image().pixels.begin(), b.Image().pixels.end(), dst);
    return out;
}

}  // namespace art
