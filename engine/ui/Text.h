#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

/// A text label. The backend renders it into a texture and keeps that texture until the
/// label's Version() changes (text, size, colour, boldness, outline, wrapping) or the screen
/// scale changes its pixel size; fading (alpha) and animation scale reuse the texture.
/// Labels do not catch clicks unless asked to, so a caption never hides its own button.
class Text : public Graphic {
public:
    Text() { raycastTarget_ = false; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string t) {
        if (t == text_) return;
        text_ = std::move(t);
        ++version_;
    }
    /// Size in canvas units (points of the reference screen).
    float FontSize() const { return fontSize_; }
    void SetFontSize(float s) { Change(fontSize_, s); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Place(alignment_, a); }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { Change(bold_, b); }
    /// Breaks lines at the rectangle's width (otherwise one line that may overflow).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool w) { Change(wrap_, w); }
    /// A contour around the glyphs, `width` canvas units wide; 0 turns it off.
    void SetOutline(Color c, float width) {
        Change(outlineColor_, c);
        Change(outlineWidth_, width);
    }
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    /// A dark copy drawn under the label, offset in canvas units (down and right); 0 for none.
    void SetShadow(Vec2 offset, float alpha = 0.35f) {
        Place(shadowOffset_, offset);
        Place(shadowAlpha_, alpha);
    }
    Vec2 ShadowOffset() const { return shadowOffset_; }
    float ShadowAlpha() const { return shadowAlpha_; }

    /// Grows whenever something that changes the rendered pixels changes.
    std::uint64_t Version() const { return version_; }
    /// Grows with Version() and also when the label moves within its rectangle or its shadow
    /// changes: anything that changes what the screen shows of it.
    std::uint64_t ShownVersion() const { return version_ + placements_; }
    /// Unique per label for the whole run; the backend's cache key.
    std::uint64_t Uid() const { return uid_; }

    void Emit(DrawList& out, const UiDrawState& state) const override;

protected:
    void ColorChanged() override { ++version_; }

private:
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++version_;
    }
    // A change the texture does not depend on, only where and how it is drawn.
    template <class T>
    void Place(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++placements_;
    }
    std::string text_;
    float fontSize_ = 48;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool wrap_ = true;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    Vec2 shadowOffset_{};
    float shadowAlpha_ = 0;
    std::uint64_t version_ = 1;
    std::uint64_t placements_ = 0;
    std::uint64_t uid_ = NextUid();
    static std::uint64_t NextUid();
};

}  // namespace eng::ui
