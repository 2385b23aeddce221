#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

/// Puts the selected background picture on a scene's background and, for a world sprite,
/// scales it every frame so that it covers the whole view without changing its proportions:
/// it fills the view in one direction and overflows in the other. Follows the player's
/// background choice at once while enabled.
class FillScreen : public eng::Component {
public:
    /// The world picture to fit (sprite mode); taken from the own object at start.
    eng::Handle<eng::SpriteRenderer> _renderer;
    /// The scene's main camera (sprite mode); taken at start.
    eng::Handle<eng::Camera> _camera;
    /// The background is a UI image on this object instead of a world sprite.
    bool isImage = false;
    /// Image mode: the image keeps the picture's proportions and is sized every frame to
    /// cover its parent's rectangle (the backdrop of a whole window) instead of keeping the
    /// rectangle the scene gave it.
    bool coverParent = false;

    /// Shows the selected background.
    void SetBG();
    /// Scales the sprite to cover the camera's view.
    void UpdateFillScreen();
    /// Sizes the image to cover its parent (image mode with `coverParent`).
    void UpdateCoverParent();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    eng::Event<>::Token bgToken_ = 0;
    bool subscribed_ = false;
};
