#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gfx/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/Color.h"
#include "game/art/Glyphs.h"
#include "game/art/Widgets.h"

/// The building blocks of the game's screens in code: boxes, pictures, labels and the two
/// button styles, all in canvas units of the 1080 x 1920 reference screen.
namespace UiKit {

eng::Color ToUi(art::Color c);
eng::SpritePtr ToSprite(eng::Image image);

// The art as sprites, drawn on first use and kept for the run (sprites never change), so
// building the screens again (every test, a second app) costs no drawing.
eng::SpritePtr ButtonSprite(art::ButtonColor color, int width, int height);
eng::SpritePtr RoundSprite(art::ButtonColor color, int size);
eng::SpritePtr GlyphSprite(art::GlyphKind kind, int size);
eng::SpritePtr IconSprite(int iconKind, int size);
/// A picture laid out at `width` x `height` whose `draw(w, h)` paints it at any size: it is
/// painted at the pixels it takes on the screen (see eng::Sprite::CreateScalable).
eng::SpritePtr ScalableSprite(const std::string& key, int width, int height,
                              std::function<eng::Image(int, int)> draw);
/// Any other picture, under a key of the caller's choice.
eng::SpritePtr CachedSprite(const std::string& key, const std::function<eng::Image()>& draw);
/// The same for a picture of a known size, drawn (or read from the art cache) only when first
/// shown.
eng::SpritePtr DeferredSprite(const std::string& key, int width, int height,
                              std::function<eng::Image()> draw);

/// A box of `size` whose centre sits at `anchor` of the parent, moved by `pos`.
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vec2 anchor,
                      eng::Vec2 pos, eng::Vec2 size);
/// A box filling the parent.
eng::GameObject* Fill(const std::string& name, eng::GameObject* parent);
eng::ui::Image* Picture(const std::string& name, eng::GameObject* parent, eng::SpritePtr sprite,
                        eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
/// A bold label filling the parent.
eng::ui::Text* Label(eng::GameObject* parent, const std::string& text, float size, eng::Color color,
                     float outline = 0);
/// A label in its own box.
eng::ui::Text* LabelAt(const std::string& name, eng::GameObject* parent, const std::string& text,
                       float size, eng::Color color, eng::Vec2 anchor, eng::Vec2 pos,
                       eng::Vec2 boxSize, float outline = 0);

/// A bevelled pill button with a caption on its face.
eng::ui::Button* PillButton(const std::string& name, eng::GameObject* parent,
                            art::ButtonColor color, const std::string& caption, eng::Vec2 anchor,
                            eng::Vec2 pos, eng::Vec2 size);
/// A round button with a white glyph.
eng::ui::Button* RoundButton(const std::string& name, eng::GameObject* parent,
                             art::ButtonColor color, eng::SpritePtr glyph, eng::Vec2 anchor,
                             eng::Vec2 pos, float size);
/// The red round close button.
eng::ui::Button* CloseButton(eng::GameObject* parent);

/// A full-screen dark veil that also stops taps from reaching what lies beneath.
eng::GameObject* Dimmer(eng::GameObject* parent);
/// A panel frame of `size` with `title` in its header band; returns the frame.
eng::GameObject* Frame(const std::string& name, eng::GameObject* parent, eng::Vec2 size,
                       const std::string& title, eng::ui::Text** titleLabel = nullptr);

/// `over` drawn centred on `base` (straight alpha), for pictures that a button swaps whole.
eng::Image Composite(eng::Image base, const eng::Image& over, int dy = 0);
/// The picture mirrored left to right.
eng::Image Mirror(const eng::Image& image);

}  // namespace UiKit
