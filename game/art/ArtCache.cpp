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

eng::SoundData CachedSound(const std::string& key, const std::function<eng::SoundData()>& make) {
    return eng::CachedSound(Cache(), "sound/" + key, ArtStamp(), make);
}

}  // namespace art
