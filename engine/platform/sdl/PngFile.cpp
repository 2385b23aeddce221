/*
 * Reads and writes PNG pictures through libpng's simplified png_image calls, with four bytes of
 * RGBA a pixel in memory. Reading from a path and from bytes differ only in how the header is
 * opened; both then pass through FinishRead, which checks the size, decodes the rows and releases
 * libpng's state. Failed reads and writes are logged and come back as an empty optional or false,
 * while an image whose pixels don't match its size is turned down by Save without a log line.
 */
#include "engine/platform/sdl/PngFile.h"

#include <png.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace eng::sdl {
namespace {

// A picture no screen or icon of the game comes near: a corrupt header cannot make the
// decoder ask for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

// Releases what libpng hangs on the struct, not the struct itself, which lives on the caller's
// stack.
struct ImageEnd {
    void operator()(png_image* p) const { png_image_free(p); }
};

// The header is read; reads the rows as straight RGBA, or nothing when the file is broken.
std::optional<Image> FinishRead(png_image& png, const std::string& name) {
    std::unique_ptr<png_image, ImageEnd> end(&png);
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        Log::Warning("png: '", name, "' is ", png.width, " x ", png.height,
                     " pixels, not a picture the game reads");
        return std::nullopt;
    }
    // Set after the header is read, since that step fills in the file's own format; libpng
    // converts grey, palette or opaque files to this one.
    png.format = PNG_FORMAT_RGBA;
    Image img(int(png.width), int(png.height));
    static_assert(sizeof(Rgba8) == 4);
    // A row stride of 0 means rows without padding: a 3 x 2 picture fills two rows of 12 bytes.
    if (!png_image_finish_read(&png, nullptr, img.pixels.data(), 0, nullptr)) {
        Log::Warning("png: could not read '", name, "': ", png.message);
        return std::nullopt;
    }
    return img;
}

png_image Fresh() {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    return png;
}

}  // namespace

bool PngFile::Save(const Image& image, const std::filesystem::path& file, Write how) {
    // libpng takes the amount to read from width and height alone, so a shorter pixel buffer would
    // be overrun.
    if (image.Empty() || image.pixels.size() != std::size_t(image.width) * image.height)
        return false;
    std::error_code ec;
    // The error is dropped here because a missing folder makes the write below fail, which is
    // logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    png_image png = Fresh();
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (how == Write::Replace) {
        if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr)) {
            Log::Warning("png: could not write '", file.string(), "': ", png.message);
            png_image_free(&png);
            return false;
        }
        return true;
    }
    // Made here or not at all: whatever stands under the name (a file, a link planted to
    // point elsewhere) is left as it is.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning(
            "png: could not write '", file.string(), "': ",
            errno == EEXIST ? "something of that name is already there" : std::strerror(errno));
        return false;
    }
    FILE* out = ::fdopen(fd, "wb");
    const bool written =
        out && png_image_write_to_stdio(&png, out, 0, image.pixels.data(), 0, nullptr) != 0;
    // Once fdopen succeeds, the stream owns the descriptor, so just one of the two is closed.
    // Buffered bytes may go out only at fclose, so its result counts too.
    const bool closed = out ? std::fclose(out) == 0 : ::close(fd) == 0;
    if (!written || !closed) {
        // The message is empty when libpng had no complaint, as when fdopen or the close failed.
        Log::Warning("png: could not write '", file.string(),
                     "': ", png.message[0] ? png.message : "the file could not be written whole");
        png_image_free(&png);
        std::filesystem::remove(file, ec);  // the part of a picture this call made
        return false;
    }
    return true;
}

std::optional<Image> PngFile::Load(const std::filesystem::path& file) {
    png_image png = Fresh();
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        Log::Warning("png: could not read '", file.string(), "': ", png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return FinishRead(png, file.string());
}

std::optional<Image> PngFile::Decode(const std::vector<std::uint8_t>& bytes,
                                     const std::string& name) {
    if (bytes.empty()) {
        Log::Warning("png: could not decode '", name, "': the file is empty");
        return std::nullopt;
    }
    png_image png = Fresh();
    // libpng reads from these bytes without copying them, so they must stay in place until
    // FinishRead returns.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Log::Warning("png: could not decode '", name, "': ", png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return FinishRead(png, name);
}

}  // namespace eng::sdl
