#include "game/art/ArtCache.h"

#include "engine/frame/App.h"
#include "engine/store/AssetBlobs.h"

namespace art {
namespace {

const eng::BlobCache& Cache() {
    static const eng::BlobCache none;
    return eng::App::HasCurrent() ? eng::App::Current().Cache() : none;
}

}  // namespace

eng::Image CachedArt(const std::string& key, const std::function<eng::Image()>& draw) {
    return eng::CachedImage(Cache(), "art/" + key, ArtStamp(), draw);
}

eng::Sprite::Painter CachedPainter(std::string key,
                                   std::function<eng::Image(int width, int height)> draw) {
    return [key = std::move(key), draw = std::move(draw)](int width, int height) {
        // The cache is read here, on the main thread, and copied into the job (it is only a
        // folder), so a job still painting on a worker never reaches into the app.
        eng::BlobCache cache = Cache();
        std::string full =
            "art/" + key + "/" + std::to_string(width) + "x" + std::to_string(height);
        return eng::Sprite::PaintJob(
            [cache = std::move(cache), full = std::move(full), draw, width, height] {
                return eng::CachedPacked(cache, full, ArtStamp(),
                                         [&] { return eng::Pack(draw(width, height)); });
            });
    };
}

eng::SoundData CachedSound(const std::string& key, const std::function<eng::SoundData()>& make) {
    return eng::CachedSound(Cache(), "sound/" + key, ArtStamp(), make);
}

}  // namespace art
