#pragma once
#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/core/Math.h"
#include "engine/gfx/PackedImage.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/store/BlobCache.h"

namespace eng::ui {
class Text;
}

namespace eng::sdl {

/// A rendered label, its shadow included: the text's own box (what alignment places) starts
/// `textX`, `textY` pixels into the texture and is `textWidth` x `textHeight`.
struct LabelTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int textX = 0, textY = 0, textWidth = 0, textHeight = 0;
};

/// Renders text labels with SDL_ttf and keeps each one's texture until the label's shown
/// version, pixel size or wrapping width changes. The shadow is painted into the texture, so a
/// label is one copy: a tinted second copy would take the renderer's slow blitter every frame.
/// Rendered labels are kept in the running app's art cache (eng::BlobCache), keyed by their
/// text and look, so a later start reads them back instead of rendering them again: only a
/// label's first text at a size is stored, so a label that keeps changing (a countdown) does
/// not write the disk each time it ticks.
/// Labels not drawn for a while are forgotten. Labels a frame hides (under a loading cover)
/// are rendered on worker threads for when they show (Prepare), each thread with fonts of its
/// own: an SDL_ttf font may be used by one thread at a time.
class LabelCache {
public:
    explicit LabelCache(SDL_Renderer* renderer);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    /// The texture of `text` at `pixelSize`, broken into lines at `wrapWidth` pixels when the
    /// label wraps; empty for an empty label.
    LabelTexture Get(const ui::Text& text, int pixelSize, int wrapWidth);
    /// Renders on a worker the label `text` will need at `pixelSize` and `wrapWidth` when it
    /// shows, unless it has that texture already or it is being rendered. Call
    /// StartRendering once the frame's hidden labels are all asked for.
    void Prepare(const ui::Text& text, int pixelSize, int wrapWidth);
    /// Whether `text` has its texture at `pixelSize` and `wrapWidth`, or is being rendered.
    bool Ready(const ui::Text& text, int pixelSize, int wrapWidth) const;
    /// Hands the labels waiting to be rendered to workers.
    void StartRendering();
    /// Whether labels are waiting or being rendered on workers.
    bool Rendering() const { return !queue_.empty() || batch_.Started(); }
    /// The same, leaving out a batch handed to workers in this frame.
    bool RenderingFromEarlierFrames() const {
        return !queue_.empty() || (batch_.Started() && batchFrame_ != frames_);
    }
    /// Blocks until the labels handed to workers are rendered, then takes them in.
    void FinishRendering();
    /// Blocks until the font files are known and the batch on workers is rendered, leaving
    /// it for the next BeginFrame.
    void WaitForRendering() const;
    /// Called once per frame before drawing: takes in the labels rendered on workers; true
    /// when some came in.
    bool BeginFrame();
    /// Called once per frame: drops labels that have not been drawn for some frames.
    void EndFrame();
    /// Labels rendered since start (a cache hit renders nothing).
    std::uint64_t RenderCount() const { return renders_; }
    std::size_t Size() const { return entries_.size(); }
    /// Labels rendered with the font since start (the others were read from the art cache).
    std::uint64_t PaintCount() const { return paints_.load(); }

private:
    /// Everything a label's picture depends on, copied from the label so that a worker can
    /// render it while the game goes on.
    struct Look {
        std::string text;
        bool bold = false;
        int alignment = 0;
        Color color, outlineColor;
        int pixelSize = 0, wrapWidth = 0, outline = 0, dx = 0, dy = 0;
        float shadowAlpha = 0;
    };
    /// A font file, and its bytes once mapped: fonts opened from memory read their glyphs
    /// without a seek and a read of the file each (several threads would queue on those).
    /// Mapped, not copied: only the pages the glyphs and tables in use live in are loaded,
    /// and they are the file's own, shared with every other program using the font.
    struct FontBytes {
        const char* data = nullptr;
        std::size_t size = 0;
        FontBytes() = default;
        FontBytes(const FontBytes&) = delete;
        FontBytes& operator=(const FontBytes&) = delete;
        ~FontBytes();
    };
    struct FontFile {
        std::string path;
        std::shared_ptr<const FontBytes> bytes;  // null when it could not be read
    };
    /// The fonts, by boldness, pixel size and outline, shared by the main thread and the
    /// workers: an SDL_ttf font serves one thread at a time, so each has a lock of its own
    /// and a thread holds it while it renders (labels at different sizes render side by
    /// side). One set for all threads: a set per worker cost megabytes at the peak.
    class Fonts {
    public:
        Fonts(FontFile regular, FontFile bold)
            : regular_(std::move(regular)), bold_(std::move(bold)) {}
        ~Fonts();
        Fonts(const Fonts&) = delete;
        Fonts& operator=(const Fonts&) = delete;
        /// A font held by this thread until the lease goes.
        struct Lease {
            std::unique_lock<std::mutex> hold;
            TTF_Font* font = nullptr;
        };
        /// Take the font without an outline before one with it, never the other way round,
        /// so that two threads never wait for each other.
        Lease Get(bool bold, int pixelSize, int outline);

    private:
        struct Slot {
            FontPtr font;
            std::mutex use;
        };
        FontFile regular_, bold_;
        std::mutex slots_;  // guards the map; fonts are opened under it
        std::map<std::tuple<bool, int, int>, std::unique_ptr<Slot>> fonts_;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        int textX = 0, textY = 0, textWidth = 0, textHeight = 0;
        std::uint64_t version = 0;
        int pixelSize = 0, wrapWidth = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Order {
        std::uint64_t key = 0, version = 0;
        Look look;
        std::string cacheKey;
        bool store = true;  // into the art cache, when painted
    };

    static FontFile ReadFontFile(std::string path);
    /// The font files, known once fontconfig has answered.
    void KnowFontFiles();
    Look LookOf(const ui::Text& text, int pixelSize, int wrapWidth) const;
    static std::string CacheKey(const Look& look);
    std::string Stamp() const;
    static PackedImage Paint(Fonts& fonts, const Look& look);
    Entry Render(const ui::Text& text, int pixelSize, int wrapWidth, bool store);
    Entry Upload(const Look& look, std::uint64_t version, const PackedImage& image);
    void TakeBatch(std::vector<PackedImage> images);
    bool Underway(std::uint64_t key, std::uint64_t version, int pixelSize, int wrapWidth) const;
    /// Whether some text of the label is waiting or being rendered.
    bool Underway(std::uint64_t key) const;

    SDL_Renderer* renderer_;
    std::future<std::pair<FontFile, FontFile>> fontFiles_;  // until the first label
    std::string regular_, bold_;
    std::unique_ptr<Fonts> fonts_;                      // once the font files are known
    std::unordered_map<std::uint64_t, Entry> entries_;  // by label id and pixel size
    std::uint64_t frame_ = 0, renders_ = 0;
    std::atomic<std::uint64_t> paints_{0};  // workers count theirs too
    std::vector<Order> queue_;              // waiting for the next batch
    std::vector<Order> rendering_;          // the batch under way
    // Last, so that it is joined before the fonts it uses are closed.
    BackgroundTask<std::vector<PackedImage>> batch_;
    std::uint64_t frames_ = 0, batchFrame_ = 0;  // BeginFrame calls; the batch's frame
};

}  // namespace eng::sdl
