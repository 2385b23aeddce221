#include "engine/ui/Text.h"

#include <cmath>

namespace eng::ui {

std::uint64_t Text::NextUid() {
    static std::uint64_t next = 0;
    return ++next;
}

void Text::Emit(DrawList& out, const UiDrawState& st) const {
    if (text_.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = this;
    c.textId = uid_;
    c.textVersion = ShownVersion();
    // The pixel size leaves the animation scale out, so a label keeps its texture while its
    // panel pops in; the texture is scaled instead.
    c.textPixelSize = std::max(1, int(std::lround(fontSize_ * st.pixelsPerUnit)));
    c.textScale = st.animationScale;
    c.dst = st.screenRect;
    c.color =
        Color{1, 1, 1, color_.a * st.alpha} * Color{st.tint.r, st.tint.g, st.tint.b, st.tint.a};
    c.clip = st.clip;
    if (c.color.a <= 0.f) return;
    out.commands.push_back(c);
}

}  // namespace eng::ui
