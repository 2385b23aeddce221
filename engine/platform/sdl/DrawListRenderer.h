#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/SoftwareBlit.h"
#include "engine/platform/sdl/TextureCache.h"
#include "engine/render/DrawList.h"

namespace eng::sdl {

/// Executes a DrawList on an SDL renderer (its current target), with the texture and label
/// caches. All placement was decided when the list was built; this only draws.
class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, TextureCache& textures, LabelCache& labels);

    /// Draws the whole list, or only its pixels inside `damage` (whole pixels) when given:
    /// the rest of the target keeps what it shows. False when it drew the whole list although
    /// given a damage: on the software renderer a stretched or turned copy that the damage
    /// cuts (reaching into it, not wholly inside) would sample other pixels of its picture.
    bool Execute(const DrawList& list, const RectF* damage = nullptr);
    /// Until when (SDL's performance counter) this frame may put hidden panels together.
    void SetComposeDeadline(Uint64 due) { composeDue_ = due; }
    /// Where the last Execute put each of its labels (by command index; nothing for the other
    /// commands): a label's shadow, and text longer than its box, reach past its rectangle.
    const std::vector<std::optional<RectF>>& LabelPlaces() const { return labelPlaces_; }
    /// Where the label of `c` goes (rendering it if it has changed); empty when it shows none.
    RectF LabelPlace(const DrawCommand& c);
    /// Pictures copied straight into the window's pixels rather than by SDL, since start.
    std::uint64_t CopiesInWindow() const { return copiesInWindow_; }
    /// The part of the window the last frame left undrawn before the panel that covers it.
    SDL_Rect LastPanelInside() const { return inside_; }

private:
    /// The clip rectangle (in the viewport) a command with this clip is drawn with; none for
    /// the whole viewport.
    std::optional<SDL_Rect> ClipRect(const DrawList& list, int clip) const;
    void SetClip(const DrawList& list, int clip);
    /// Finds the largest opaque inside of a panel in the list, whose pixels hide whatever the
    /// commands before it would draw there.
    void FindPanelInside(const DrawList& list, std::size_t first);
    /// The parts of `clip` (in the window) the command being drawn can be seen in.
    int Visible(SDL_Rect clip, SDL_Rect (&parts)[4]) const;
    /// The rectangle the pieces [first, end) of a sliced picture cover together.
    RectF SliceBounds(const DrawList& list, std::size_t first, std::size_t end) const;
    /// `centre` (from the corner of `dst`) is what a turned copy turns about; its middle
    /// when null.
    void DrawTexture(SDL_Texture* t, const SDL_FRect* src, const DrawCommand& c, SDL_FRect dst,
                     const SDL_FPoint* centre = nullptr);
    /// Paints the pictures, and renders the labels, of the commands from `first` on that have
    /// none yet, side by side on the cores.
    void PaintFirstShows(const DrawList& list, std::size_t first);
    /// Whether `c` puts opaque pixels on the whole frame, so nothing drawn before it shows.
    bool CoversFrame(const DrawList& list, const DrawCommand& c) const;
    /// Readies on workers the pictures and labels of the commands before `end`, which the
    /// frame hides: they are painted for when they show instead of being drawn unseen.
    void PrepareHidden(const DrawList& list, std::size_t end);
    /// `blend` overrides the blend mode the picture would be drawn with.
    void DrawSprite(const DrawCommand& c, std::optional<SDL_BlendMode> blend = std::nullopt);
    /// How many commands from `i` on lie wholly outside the damage being drawn (a sliced
    /// picture's pieces count together); 0 when command `i` may put pixels inside it.
    std::size_t OutsideDamage(const DrawList& list, std::size_t i) const;
    /// The end of the run of a sliced picture's pieces that starts at `first`.
    std::size_t SliceGroupEnd(const DrawList& list, std::size_t first) const;
    /// The composite of the pieces [first, end), made if need be, and the rectangle they
    /// cover; null when there is none to be had.
    SDL_Texture* SlicedComposite(const DrawList& list, std::size_t first, std::size_t end,
                                 RectF& bounds);
    /// Draws the pieces [first, end) as one composite; false when there is none to be had.
    bool DrawSliced(const DrawList& list, std::size_t first, std::size_t end);
    void DrawText(const DrawCommand& c);
    std::optional<SDL_FRect> LabelDst(const DrawCommand& c, SDL_Texture** texture);
    /// A see-through fill blended straight into the window's pixels; false when the renderer
    /// does not draw into a surface this can reach (then SDL fills it).
    bool BlendFillInWindow(RectF r, Color color);
    /// An unscaled, unturned copy of a picture drawn straight into the window's pixels, as
    /// SDL would draw it; false when this cannot do it (then SDL draws it).
    bool CopyInWindow(SDL_Texture* t, const SDL_Rect* src, SDL_FRect dst, SDL_Color tint);
    /// The window's pixels when the renderer draws straight into them, with the viewport and
    /// the rectangle its drawing is cut to; anything it still held queued is drawn first.
    struct WindowPixels {
        SDL_Surface* surface = nullptr;
        SDL_Rect view{}, clip{};
    };
    std::optional<WindowPixels> InWindow();

    SDL_Renderer* renderer_;
    bool software_ = false;
    TextureCache& textures_;
    LabelCache& labels_;
    int clip_ = -1;
    const RectF* damage_ = nullptr;
    bool inexact_ = false;  // a copy this damaged frame cannot draw exactly reached into it
    Uint64 composeDue_ = 0;
    std::uint64_t copiesInWindow_ = 0;
    // The opaque inside of a panel in the window, drawn by command `insideAt_`: the commands
    // before it need not draw there (what they would draw is never seen).
    SDL_Rect inside_{};
    std::size_t insideAt_ = 0, current_ = 0;
    std::vector<std::optional<RectF>> labelPlaces_;
};

}  // namespace eng::sdl
