#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

namespace ui {
class Text;
}

/// Axis-aligned rectangle: in screen pixels (origin top-left, y down) in draw commands.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float XMax() const { return x + w; }
    float YMax() const { return y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    /// The overlap of two rectangles (zero-sized when they do not meet).
    static RectF Intersect(RectF a, RectF b);
    /// The smallest rectangle holding both; an empty `a` adds nothing.
    static RectF Union(RectF a, RectF b);
    friend bool operator==(const RectF&, const RectF&) = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// One thing to draw. The list is built by the engine core each frame (SceneDraw) and only
/// executed by a backend, so where things land is decided, and tested, without a window.
struct DrawCommand {
    enum class Kind {
        Sprite,  ///< `src` of `sprite` into `dst`
        Fill,    ///< a flat rectangle of `color`
        Text,    ///< the label `text`, rendered at `textPixelSize` and scaled by `textScale`
    };
    Kind kind = Kind::Fill;
    const Sprite* sprite = nullptr;
    RectF src;  ///< sprite pixels (origin top-left of the picture)
    RectF dst;
    Color color = Color::White();  ///< tint; alpha included
    float angle = 0;               ///< degrees, clockwise on screen, about the centre of dst
    bool flipX = false, flipY = false;
    const ui::Text* text = nullptr;
    std::uint64_t textId = 0, textVersion = 0;  ///< the label's Uid() and ShownVersion()
    int textPixelSize = 0;
    float textScale = 1;
    int clip = -1;  ///< index into DrawList::clips, or -1 for none
    /// Screen pixels per sprite pixel that the sprite's art is shown at, when `src` and `dst`
    /// do not tell (a sliced piece stretches; its corners keep this scale). 0: from them.
    float artScale = 0;
    /// Which of a sliced picture's nine pieces this is (0..8, row by row), -1 for none: the
    /// pieces of one picture follow each other with rising numbers.
    int slice = -1;
};

/// Where an unturned picture or fill lands on the screen: every edge on a whole pixel, which is
/// how it is drawn. Edges within a hundredth of a pixel of a whole one are put on it (float
/// placement leaves a full-screen backdrop 1079.9999 wide); the rest are cut towards zero, as
/// the software renderer always cut them. Turned items keep their fractions.
RectF PixelPlacement(RectF dst);

/// A tint channel as the renderer hands it on, 0..255.
std::uint8_t TintByte(float channel);

/// What a drawn frame showed, in values that outlive the objects drawn: sprites by id, labels
/// by id and version. Two lists with equal signatures put the same pixels on the screen, so
/// a frame whose signature matches the one on screen need not be drawn again. Places and tints
/// are kept as they reach the screen (whole pixels, bytes): a glide or a bob that has not yet
/// moved by a whole pixel shows nothing new.
struct FrameSignature {
    struct Item {
        DrawCommand::Kind kind = DrawCommand::Kind::Fill;
        std::uint64_t sprite = 0;  ///< sprite id, 0 for none
        std::uint64_t text = 0, textVersion = 0;
        RectF src, dst;
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        float angle = 0;
        bool flipX = false, flipY = false;
        int textPixelSize = 0;
        float textScale = 1;
        int clip = -1;
        friend bool operator==(const Item&, const Item&) = default;
    };
    int width = 0, height = 0;
    Color clearColor;
    std::vector<Item> items;
    std::vector<RectF> clips;
    friend bool operator==(const FrameSignature&, const FrameSignature&) = default;

    /// Where the label that is item `i` of both frames puts its pixels, old and new places
    /// together, which only the renderer knows (its shadow, text longer than its box);
    /// nothing when it cannot tell.
    using LabelReach = std::function<std::optional<RectF>(std::size_t i)>;
    /// The part of the screen that differs between a frame showing `before` and one showing
    /// `after`, in whole pixels with a margin for filtering: the old and new places of every
    /// item that changed. Nothing when the whole frame must be drawn: the frame's size,
    /// background or clipping changed, items came or went, a label changed and `labels`
    /// cannot tell where it reaches, or the change covers most of the screen anyway.
    static std::optional<RectF> Damage(const FrameSignature& before, const FrameSignature& after,
                                       const LabelReach& labels = {});
};

/// A frame's worth of drawing, back to front.
struct DrawList {
    int width = 0, height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;
    std::vector<RectF> clips;

    void Clear() {
        commands.clear();
        clips.clear();
    }
    /// Fills `out` (reusing its storage) with what this list shows.
    void Sign(FrameSignature& out) const;
};

}  // namespace eng
