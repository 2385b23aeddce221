#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

/// Renders one object of the scene into a PNG icon file, and loads such files back as
/// pictures (the shop's skin icons). It sits on an object with an orthographic camera; the
/// built-in template "IconCreator" is such an object, with a transparent background.
///
/// Icons are as many pixels high as the camera renders (the screen's height) and as wide as
/// the asked size's aspect gives.
class IconCreator : public eng::Component {
public:
    /// Name of the template in the built-in resources.
    static constexpr const char* kTemplateName = "IconCreator";
    /// Registers the "IconCreator" template (an orthographic camera with an IconCreator).
    static void RegisterTemplate();

    /// The camera on the same object, or nullptr.
    eng::Camera* Camera() const;
    /// The area shown, in world units: (2 x orthographic size x aspect, 2 x orthographic size).
    eng::Vec2 Size() const;
    /// Shows `size`: orthographic size = height / 2, aspect = width / height. Throws
    /// EngineError naming the size unless both are above 0.
    void SetSize(eng::Vec2 size);
    /// The camera's culling mask: the render layers drawn into the icon.
    std::uint32_t LayerMask() const;
    void SetLayerMask(std::uint32_t mask);
    /// Where TakeScreenShot writes the PNG.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    /// Renders `go` once into `fileName`, `size` world units around it, only the layers in
    /// `layerMask`, through a copy of the template placed 3 units behind it; the copy is gone
    /// when this returns. The written path, or the empty text on failure (logged).
    static std::string CreateIcon(eng::GameObject* go, eng::Vec2 size, std::uint32_t layerMask,
                                  std::string fileName);
    /// Renders this creator's camera once into FileName (replacing any file there). FileName,
    /// or the empty text on failure: the reason is logged as an error and nothing is kept.
    std::string TakeScreenShot();
    /// Reads and decodes the picture file at `path` without holding up the frame, then calls
    /// `completed` with it, or with null when the file is missing or is not a picture. A
    /// routine stopped while reading frees the read and calls nothing.
    static eng::Routine LoadIconFromFileAsync(std::string path,
                                              std::function<void(eng::SpritePtr)> completed);

private:
    std::string fileName_;
};
