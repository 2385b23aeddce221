/*
 * Turns pictures and sounds into flat byte entries and back, and puts a read-or-make step in front
 * of a BlobCache. An entry is a 16-byte header in the machine's own byte order, followed by the
 * raw pixels or samples. The Cached functions each pass a decoder, an encoder and a storing
 * condition to one shared template, which asks the cache first and calls make on a miss or a
 * refused entry. Decoders check the header against the entry's real size before they allocate.
 */
#include "engine/store/AssetBlobs.h"

#include <cstdint>
#include <cstring>

namespace eng {
namespace {

// Type tags keep a sound from ever decoding as a picture under a reused key.
constexpr std::uint32_t kImageTag = 0x31474d49;   // "IMG1"
constexpr std::uint32_t kPackedTag = 0x31475241;  // "ARG1"
constexpr std::uint32_t kSoundTag = 0x31444e53;   // "SND1"
// Larger than any picture or sound the game makes, small enough that a damaged header cannot
// ask for an absurd allocation.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint32_t kMaxRate = 384000;

// Copied to and from entries as raw bytes, so field order and widths are the stored layout. For
// pictures a and b are width and height; for sounds they are sample rate and sample count. Only
// packed pictures use reserved, for their opaque flag.
struct Dims {
    std::uint32_t tag = 0, a = 0, b = 0, reserved = 0;
};
static_assert(sizeof(Dims) == 16);

std::vector<std::byte> Encode(Dims d, const void* body, std::size_t size) {
    std::vector<std::byte> out(sizeof d + size);
    std::memcpy(out.data(), &d, sizeof d);
    // An empty vector may hand over a null pointer, which memcpy must not get even for zero bytes.
    if (size > 0) std::memcpy(out.data() + sizeof d, body, size);
    return out;
}

std::optional<Dims> Header(std::span<const std::byte> bytes, std::uint32_t tag) {
    Dims d;
    if (bytes.size() < sizeof d) return std::nullopt;
    // Copied out instead of cast, since the span promises no alignment for 32-bit fields.
    std::memcpy(&d, bytes.data(), sizeof d);
    if (d.tag != tag) return std::nullopt;
    return d;
}

}  // namespace

std::vector<std::byte> EncodeImage(const Image& image) {
    static_assert(sizeof(Rgba8) == 4);
    return Encode({kImageTag, std::uint32_t(image.width), std::uint32_t(image.height), 0},
                  image.pixels.data(), image.pixels.size() * sizeof(Rgba8));
}

std::optional<Image> DecodeImage(std::span<const std::byte> bytes) {
    auto d = Header(bytes, kImageTag);
    if (!d || d->a == 0 || d->b == 0 || d->a > kMaxSide || d->b > kMaxSide) return std::nullopt;
    const std::size_t count = std::size_t(d->a) * d->b;
    // A 2 by 3 picture must be exactly 16 + 6 * 4 = 40 bytes. This also keeps the copy below
    // inside the span.
    if (bytes.size() != sizeof(Dims) + count * sizeof(Rgba8)) return std::nullopt;
    Image image;
    image.width = int(d->a);
    image.height = int(d->b);
    image.pixels.resize(count);
    std::memcpy(image.pixels.data(), bytes.data() + sizeof(Dims), count * sizeof(Rgba8));
    return image;
}

std::vector<std::byte> EncodePacked(const PackedImage& image) {
    return Encode({kPackedTag, std::uint32_t(image.width), std::uint32_t(image.height),
                   image.opaque ? 1u : 0u},
                  image.argb.data(), image.argb.size() * sizeof(std::uint32_t));
}

std::optional<PackedImage> DecodePacked(std::span<const std::byte> bytes) {
    auto d = Header(bytes, kPackedTag);
    // The encoder writes only 0 or 1 as the opaque flag, so any other value marks a foreign entry.
    if (!d || d->a == 0 || d->b == 0 || d->a > kMaxSide || d->b > kMaxSide || d->reserved > 1)
        return std::nullopt;
    const std::size_t count = std::size_t(d->a) * d->b;
    if (bytes.size() != sizeof(Dims) + count * sizeof(std::uint32_t)) return std::nullopt;
    PackedImage image;
    image.width = int(d->a);
    image.height = int(d->b);
    image.opaque = d->reserved == 1;
    image.argb.resize(count);
    std::memcpy(image.argb.data(), bytes.data() + sizeof(Dims), count * sizeof(std::uint32_t));
    return image;
}

std::vector<std::byte> EncodeSound(const SoundData& sound) {
    return Encode(
        {kSoundTag, std::uint32_t(sound.sampleRate), std::uint32_t(sound.samples.size()), 0},
        sound.samples.data(), sound.samples.size() * sizeof(std::int16_t));
}

std::optional<SoundData> DecodeSound(std::span<const std::byte> bytes) {
    auto d = Header(bytes, kSoundTag);
    // Zero samples are accepted, unlike a zero side in a picture. The count needs no cap of its
    // own: the size check ties it to bytes really present, so 3 samples need 16 + 6 = 22.
    if (!d || d->a == 0 || d->a > kMaxRate) return std::nullopt;
    if (bytes.size() != sizeof(Dims) + std::size_t(d->b) * sizeof(std::int16_t))
        return std::nullopt;
    SoundData sound;
    sound.sampleRate = int(d->a);
    sound.samples.resize(d->b);
    if (d->b > 0)
        std::memcpy(sound.samples.data(), bytes.data() + sizeof(Dims),
                    sound.samples.size() * sizeof(std::int16_t));
    return sound;
}

namespace {

// A value read back from the cache, or made and stored for the next start. Nothing to gain
// from storing an empty value, and it would never decode.
template <class T, class Decode, class EncodeFn, class Keep>
T LoadOrMake(const BlobCache& cache, std::string_view key, std::string_view stamp,
             const std::function<T()>& make, Decode decode, EncodeFn encode, Keep worthKeeping) {
    // An entry that fails to decode falls through like a miss, and a successful store below then
    // replaces it under the same key.
    if (auto bytes = cache.Load(key, stamp))
        if (auto value = decode(*bytes)) return std::move(*value);
    T value = make();
    // The result of Store is ignored: a failed write only means making the value again next time.
    if (worthKeeping(value)) cache.Store(key, stamp, encode(value));
    return value;
}

}  // namespace

Image CachedImage(const BlobCache& cache, std::string_view key, std::string_view stamp,
                  const std::function<Image()>& make) {
    return LoadOrMake(cache, key, stamp, make, DecodeImage, EncodeImage,
                      [](const Image& image) { return !image.Empty(); });
}

PackedImage CachedPacked(const BlobCache& cache, std::string_view key, std::string_view stamp,
                         const std::function<PackedImage()>& make, bool store) {
    return LoadOrMake(cache, key, stamp, make, DecodePacked, EncodePacked,
                      [store](const PackedImage& image) { return store && !image.Empty(); });
}

SoundData CachedSound(const BlobCache& cache, std::string_view key, std::string_view stamp,
                      const std::function<SoundData()>& make) {
    // The condition matches DecodeSound, which refuses a zero rate but takes a sound without
    // samples.
    return LoadOrMake(cache, key, stamp, make, DecodeSound, EncodeSound,
                      [](const SoundData& sound) { return sound.sampleRate > 0; });
}

}  // namespace eng
