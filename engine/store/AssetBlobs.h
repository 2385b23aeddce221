#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/SoundData.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PackedImage.h"
#include "engine/store/BlobCache.h"

namespace eng {

/// Pictures and sounds as cache entries: a small header with their dimensions, then the raw
/// samples. Decoding checks that the dimensions account for every byte, so an entry written by
/// another layout is refused rather than misread.
std::vector<std::byte> EncodeImage(const Image& image);
std::optional<Image> DecodeImage(std::span<const std::byte> bytes);
/// A picture in the renderer's upload layout, its opaque flag kept with it.
std::vector<std::byte> EncodePacked(const PackedImage& image);
std::optional<PackedImage> DecodePacked(std::span<const std::byte> bytes);
std::vector<std::byte> EncodeSound(const SoundData& sound);
std::optional<SoundData> DecodeSound(std::span<const std::byte> bytes);

/// The picture under `key` from `cache` when one with this `stamp` is there; otherwise `make`
/// draws it and it is stored for the next start. A disabled cache always draws.
Image CachedImage(const BlobCache& cache, std::string_view key, std::string_view stamp,
                  const std::function<Image()>& make);
/// The same for a picture kept in the upload layout; with `store` false a picture drawn is not
/// stored (one that will not be asked for again), though one stored before is still read.
PackedImage CachedPacked(const BlobCache& cache, std::string_view key, std::string_view stamp,
                         const std::function<PackedImage()>& make, bool store = true);
/// The same for a sound.
SoundData CachedSound(const BlobCache& cache, std::string_view key, std::string_view stamp,
                      const std::function<SoundData()>& make);

}  // namespace eng
