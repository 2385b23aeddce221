#pragma once
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/gfx/PackedImage.h"
#include "engine/platform/sdl/SdlHandles.h"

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
/// text and look, so a later start reads them back instead of rendering them again.
/// Labels not drawn for a while are forgotten.
class LabelCache {
public:
    explicit LabelCache(SDL_Renderer* renderer);
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    /// The texture of `text` at `pixelSize`, broken into lines at `wrapWidth` pixels when the
    /// label wraps; empty for an empty label.
    LabelTexture Get(const ui::Text& text, int pixelSize, int wrapWidth);
    /// Called once per frame: drops labels that have not been drawn for some frames.
    void EndFrame();
    /// Labels rendered since start (a cache hit renders nothing).
    std::uint64_t RenderCount() const { return renders_; }
    std::size_t Size() const { return entries_.size(); }
    /// Labels rendered with the font since start (the others were read from the art cache).
    std::uint64_t PaintCount() const { return paints_; }

private:
    TTF_Font* Font(bool bold, int pixelSize, int outline);
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        int textX = 0, textY = 0, textWidth = 0, textHeight = 0;
        std::uint64_t version = 0;
        int pixelSize = 0, wrapWidth = 0;
        std::uint64_t lastUsed = 0;
    };
    Entry Render(const ui::Text& text, int pixelSize, int wrapWidth);
    PackedImage Paint(const ui::Text& text, int pixelSize, int wrapWidth, int outline, int dx,
                      int dy);

    SDL_Renderer* renderer_;
    std::future<std::pair<std::string, std::string>> fontFiles_;  // until the first label
    std::string regular_, bold_;
    std::map<std::tuple<bool, int, int>, FontPtr> fonts_;
    std::unordered_map<std::uint64_t, Entry> entries_;  // by label id and pixel size
    std::uint64_t frame_ = 0, renders_ = 0, paints_ = 0;
};

}  // namespace eng::sdl
