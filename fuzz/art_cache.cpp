// An art cache entry of any bytes: loading it gives the picture or sound it holds or a miss,
// never a crash, an over-read or a huge allocation the header asks for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/AssetBlobs.h"
#include "engine/store/BlobCache.h"

namespace {
const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("tubesort-fuzz-cache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key and stamp come from the entry's own header, so that mutations reach past the
    // first checks.
    std::uint32_t keySize = 0, stampSize = 0;
    if (size >= 16) {
        std::memcpy(&keySize, data + 8, 4);
        std::memcpy(&stampSize, data + 12, 4);
    }
    std::string key = "fuzz", stamp = "v1";
    if (size >= 32 && std::uint64_t(keySize) + stampSize <= size - 32) {
        key.assign(reinterpret_cast<const char*>(data) + 32, keySize);
        stamp.assign(reinterpret_cast<const char*>(data) + 32 + keySize, stampSize);
    }
    eng::BlobCache cache(Folder(), {.budgetBytes = 1ull << 30, .minFreeBytes = 0});
    {
        std::ofstream out(cache.PathFor(key), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (auto bytes = cache.Load(key, stamp)) {
        if (auto image = eng::DecodeImage(*bytes))
            if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height))
                __builtin_trap();
        if (auto packed = eng::DecodePacked(*bytes))
            if (packed->argb.size() != std::size_t(packed->width) * std::size_t(packed->height))
                __builtin_trap();
        (void)eng::DecodeSound(*bytes);
    }
    std::error_code ec;
    std::filesystem::remove(cache.PathFor(key), ec);
    return 0;
}
