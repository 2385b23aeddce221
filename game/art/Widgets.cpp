/*
 * Paints buttons, level tiles and panels as pictures, and stretches panels to their final size.
 * Button, RoundButton and LevelTile each supply an outline that can be moved down, and Slab builds
 * the same bevel from it. PanelFrame draws a panel at its smallest size with the insets from
 * PanelFrameInsets, and StretchNineSlice then widens it by repeating the plain middle. The
 * margins, borders and insets depend on one another, so a change to one has to be checked against
 * the others.
 */
#include "game/art/Widgets.h"

#include <algorithm>

#include "game/art/Sticker.h"

namespace art {
namespace {

// face is the colour of the lit top, base the darker side that shows beneath it.
struct Tone {
    Color face, base;
};

// Grey, Count and values outside the enum all end at the return after the switch, so there is
// always a usable tone.
Tone ToneOf(ButtonColor c) {
    switch (c) {
        case ButtonColor::Green:
            return {ui::kGreen, ui::kGreenDark};
        case ButtonColor::Blue:
            return {ui::kBlue, ui::kBlueDark};
        case ButtonColor::Orange:
            return {ui::kOrange, ui::kOrangeDark};
        case ButtonColor::Red:
            return {ui::kRed, ui::kRedDark};
        case ButtonColor::Purple:
            return {ui::kPurple, ui::kPurpleDark};
        case ButtonColor::Grey:
        case ButtonColor::Count:
            break;
    }
    return {ui::kGrey, ui::kGreyDark};
}

// A bevelled slab: shadow, dark base, lit face, gloss band and outline. `shape(p, dy)` is the
// outline moved down by dy pixels; `depth` is how far the base shows under the face.
template <class Shape>
void Slab(Canvas& cv, const Shape& shape, Box area, Tone tone, float depth, float outline) {
    // The minimum of two distances is the union of the shapes, here the face and the base below
    // it. Shadow and outline use it so that they wrap the slab as one piece.
    auto whole = [&](V2 p) { return std::min(shape(p, 0.f), shape(p, depth)); };
    cv.Shadow(whole, area, {0, depth * 0.6f}, depth * 1.2f, Color::Black(0.25f));
    // Taking the outline width off the distance grows the shape, so the line lies outside `area`.
    // Callers must leave a margin wider than the outline; the ones below do, with at least 2
    // pixels against 1.5.
    cv.Fill([&](V2 p) { return whole(p) - outline; }, area.Grown(outline),
            ui::kInk.WithAlpha(0.85f));
    cv.Fill([&](V2 p) { return shape(p, depth); }, area, tone.base.Darker(0.1f));
    auto face = [&](V2 p) { return shape(p, 0.f); };
    cv.Fill(face, area, Down(area, tone.face.Lighter(0.28f), tone.face));
    // Gloss across the top half of the face, inset so a rim of face colour shows round it.
    const float mid = area.y0 + (area.y1 - area.y0 - depth) * 0.48f;
    // The maximum of two distances is their overlap: the face shrunk by 1.2 outlines, and the rows
    // above mid.
    cv.Fill(
        [&](V2 p) { return std::max(shape(p, 0.f) + outline * 1.2f, p.y - mid); }, area,
        Paint::Linear({0, area.y0}, {0, mid}, {{0, Color::White(0.5f)}, {1, Color::White(0.12f)}}),
        1.f, Blend::Atop);
    // A dark line where face meets base gives the bevel its edge.
    cv.Stroke(face, area, std::max(1.f, outline * 0.5f), tone.base.Darker(0.25f).WithAlpha(0.5f),
              Blend::Atop);
}

}  // namespace

eng::Image Button(ButtonColor color, int widthPx, int heightPx) {
    Canvas cv(widthPx, heightPx);
    const float w = float(widthPx), h = float(heightPx);
    // The face and the base moved down by depth together fill the height between the margins. At h
    // = 100 the margin is 6, the depth 10 and faceH 39, so the face spans 6 to 84 and the base
    // ends at 94.
    const float margin = std::max(2.f, h * 0.06f), depth = h * 0.1f;
    const float faceH = (h - 2 * margin - depth) / 2;
    auto pill = [&](V2 p, float dy) {
        // The corner radius equals the half height, which makes the ends half circles. This needs
        // a button at least as wide as it is high.
        return sdf::RoundBox(p, {w / 2, margin + faceH + dy}, {w / 2 - margin, faceH}, faceH);
    };
    Slab(cv, pill, {margin, margin, w - margin, h - margin}, ToneOf(color), depth,
         std::max(1.5f, h * 0.035f));
    return std::move(cv).Take();
}

eng::Image RoundButton(ButtonColor color, int sizePx) {
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx);
    const float margin = std::max(2.f, s * 0.06f), depth = s * 0.08f;
    // The depth comes off the diameter, so the disc is narrower than the space between the side
    // margins: at 100 pixels r is 40 and the face spans 10 to 90 across and 6 to 86 down.
    const float r = (s - 2 * margin - depth) / 2;
    auto disc = [&](V2 p, float dy) { return sdf::Circle(p, {s / 2, margin + r + dy}, r); };
    Slab(cv, disc, {margin, margin, s - margin, s - margin}, ToneOf(color), depth,
         std::max(1.5f, s * 0.035f));
    return std::move(cv).Take();
}

// Repeats the radius, border, shadow and margin sums of PanelFrame, and the two must stay equal or
// the slices will cut through the drawing. A corner of 24 and a header of 40 give a margin of 9,
// insets of 33 at the left, right and bottom and 55 at the top, and a picture of 68 x 90.
NineSlice PanelFrameInsets(int cornerPx, int headerPx) {
    const float r = float(std::max(cornerPx, 4));
    const float border = std::max(2.f, r * 0.16f), shadow = std::max(3.f, r * 0.35f);
    const int margin = int(std::ceil(shadow));
    NineSlice ns;
    ns.left = ns.right = margin + int(r);
    ns.bottom = margin + int(r);
    ns.top = margin + std::max(headerPx, int(r)) + int(std::ceil(border)) + 2;
    // Two spare columns and rows lie between the insets; they are the uniform middle that gets
    // repeated.
    ns.image.width = ns.left + ns.right + 2;
    ns.image.height = ns.top + ns.bottom + 2;
    return ns;
}

NineSlice PanelFrame(int cornerPx, int headerPx) {
    const float r = float(std::max(cornerPx, 4));
    const float border = std::max(2.f, r * 0.16f), shadow = std::max(3.f, r * 0.35f);
    const int margin = int(std::ceil(shadow));
    NineSlice ns = PanelFrameInsets(cornerPx, headerPx);
    const int w = ns.image.width, h = ns.image.height;
    Canvas cv(w, h);
    // The shadow falls downwards, so the top needs only half the margin.
    const float x0 = float(margin), x1 = float(w - margin), y0 = float(margin) * 0.5f,
                y1 = float(h - margin);
    const V2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    const V2 half{(x1 - x0) / 2, (y1 - y0) / 2};
    auto frame = [&](V2 p) { return sdf::RoundBox(p, c, half, r); };
    const Box area{x0, y0, x1, y1};
    cv.Shadow(frame, area, {0, shadow * 0.35f}, shadow, Color::Black(0.3f));
    cv.Fill(frame, area, ui::kInk);
    // Adding the border shrinks the frame, and the ink left around the cream is the border line.
    auto body = [&](V2 p) { return frame(p) + border; };
    cv.Fill(body, area, ui::kCream);
    // Header band: only rows inside the top slice, so it stretches sideways with the panel.
    const float bandBottom = y0 + border + float(headerPx);
    auto band = [&](V2 p) { return std::max(body(p), p.y - bandBottom); };
    cv.Fill(band, area, Down({x0, y0, x1, bandBottom}, ui::kPurple.Lighter(0.2f), ui::kPurpleDark),
            1.f, Blend::Atop);
    cv.Fill([&](V2 p) { return std::max(band(p) + border * 0.8f, p.y - (y0 + bandBottom) / 2); },
            area, Color::White(0.18f), 1.f, Blend::Atop);
    cv.Fill([&](V2 p) { return std::abs(p.y - bandBottom) - border * 0.35f; },
            {x0, bandBottom - border, x1, bandBottom + border}, ui::kInk.WithAlpha(0.6f), 1.f,
            Blend::Atop);
    // A soft shade under the band, still inside the top slice.
    cv.Fill([&](V2 p) { return std::max(body(p), std::abs(p.y - bandBottom - 1) - 1); },
            {x0, bandBottom, x1, bandBottom + 3}, ui::kInk.WithAlpha(0.12f), 2.f, Blend::Atop);
    ns.image = std::move(cv).Take();
    return ns;
}

// Needs a picture with pixels, as from PanelFrame, not the bare sizes of PanelFrameInsets. Sizes
// smaller than the insets are raised to fit them, so the result can be larger than asked for.
eng::Image StretchNineSlice(const NineSlice& ns, int widthPx, int heightPx) {
    const eng::Image& src = ns.image;
    widthPx = std::max(widthPx, ns.left + ns.right);
    heightPx = std::max(heightPx, ns.top + ns.bottom);
    eng::Image out(widthPx, heightPx);
    // Near edges keep their index and far edges are counted from the end. With insets of 33 and a
    // source 68 wide stretched to 200, column 10 stays 10, column 100 reads 33 and column 190
    // reads 58.
    auto mapAxis = [](int v, int size, int lo, int hi, int srcSize) {
        if (v < lo) return v;
        if (v >= size - hi) return srcSize - (size - v);
        return lo;  // the uniform middle
    };
    for (int y = 0; y < heightPx; ++y) {
        const int sy = mapAxis(y, heightPx, ns.top, ns.bottom, src.height);
        for (int x = 0; x < widthPx; ++x)
            out.At(x, y) = src.At(mapAxis(x, widthPx, ns.left, ns.right, src.width), sy);
    }
    return out;
}

eng::Image LevelTile(TileState state, int sizePx) {
    Canvas cv(sizePx, sizePx);
    const float s = float(sizePx);
    const float margin = std::max(2.f, s * 0.05f), depth = s * 0.07f;
    // At 100 pixels half is 41.5, so the face spans 5 to 88 and the base ends at 95.
    const float half = (s - 2 * margin - depth) / 2;
    auto square = [&](V2 p, float dy) {
        return sdf::RoundBox(p, {s / 2, margin + half + dy}, {half, half}, half * 0.42f);
    };
    // States other than Open and Completed get the dull grey.
    const Tone tone = state == TileState::Open ? Tone{ui::kBlue, ui::kBlueDark}
                      : state == TileState::Completed
                          ? Tone{ui::kGreen, ui::kGreenDark}
                          : Tone{Color::Hex(0xA7A9C4), Color::Hex(0x73759A)};
    Slab(cv, square, {margin, margin, s - margin, s - margin}, tone, depth,
         std::max(1.5f, s * 0.03f));
    return std::move(cv).Take();
}

}  // namespace art
