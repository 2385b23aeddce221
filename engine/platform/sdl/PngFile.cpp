#include "engine/platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlHandles.h"

namespace eng::sdl {

bool PngFile::Save(const Image& image, const std::filesystem::path& file) {
    if (image.Empty()) return false;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels.data()),
                                                    image.width, image.height, 32, image.width * 4,
                                                    SDL_PIXELFORMAT_RGBA32));
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(s.get(), file.c_str()) != 0) {
        Log::Warning("png: could not write '", file.string(), "': ", IMG_GetError());
        return false;
    }
    return true;
}

namespace {

// SDL_image's surface of any format, as straight RGBA rows.
std::optional<Image> ToImage(SDL_Surface* raw) {
    SurfacePtr s(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    if (!s) return std::nullopt;
    Image img(s->w, s->h);
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.At(0, y), static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    std::size_t(s->w) * 4);
    SDL_UnlockSurface(s.get());
    return img;
}

}  // namespace

std::optional<Image> PngFile::Load(const std::filesystem::path& file) {
    SurfacePtr raw(IMG_Load(file.c_str()));
    if (!raw) {
        Log::Warning("png: could not read '", file.string(), "': ", IMG_GetError());
        return std::nullopt;
    }
    return ToImage(raw.get());
}

std::optional<Image> PngFile::Decode(const std::vector<std::uint8_t>& bytes,
                                     const std::string& name) {
    const bool fits = !bytes.empty() && bytes.size() <= std::size_t(INT32_MAX);
    SurfacePtr raw(!fits ? nullptr
                         : IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
    if (!raw) {
        Log::Warning("png: could not decode '", name, "': ",
                     bytes.empty() ? "the file is empty"
                     : fits        ? IMG_GetError()
                                   : "too large");
        return std::nullopt;
    }
    return ToImage(raw.get());
}

}  // namespace eng::sdl
