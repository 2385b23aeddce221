#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/SoundData.h"
#include "engine/gfx/Image.h"
#include "engine/render/Sprite.h"

/// The game's art and sounds kept between runs: drawing the art and synthesising the sounds
/// costs far more than reading them back, so each start after the first reads them from the
/// running app's cache (eng::BlobCache in the player's data folder). Without a running app or
/// a data folder, everything is simply made.
namespace art {

/// Identifies the drawing code of this build: a hash of the sources that draw art, make sounds
/// or choose cache keys, generated at build time. Entries made by other code never match.
std::string_view ArtStamp();

/// The picture `key` names (the key carries every parameter of the drawing, sizes included).
eng::Image CachedArt(const std::string& key, const std::function<eng::Image()>& draw);
/// The painter of a scalable sprite (eng::Sprite::CreateScalable) whose art `draw(width,
/// height)` paints: each size is kept in the art cache under `key` and the size, in the layout
/// the renderer uploads.
eng::Sprite::Painter CachedPainter(std::string key,
                                   std::function<eng::Image(int width, int height)> draw);
/// The sound `key` names.
eng::SoundData CachedSound(const std::string& key, const std::function<eng::SoundData()>& make);

}  // namespace art
