/*
 * Renders a scene object into a PNG through a temporary camera, and reads picture files back as
 * sprites. CreateIcon copies the template that RegisterTemplate stores under kTemplateName, so the
 * registration has to come first. It aims the copy at the target, sets size, layers and file name
 * on it, and lets TakeScreenShot render and save. The camera itself holds the size and the layer
 * mask; only the file name is a field here. Errors on this path are thrown as exceptions, logged
 * where they are caught, and reach the caller as an empty path.
 */
#include "game/devtools/IconCreator.h"

#include <exception>
#include <optional>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/FileLoad.h"

namespace {

// World units. With an orthographic camera the distance does not change how large the object
// appears.
constexpr float kDistanceBehind = 3;
// Beyond this a picture is no icon, and no renderer makes such a target.
constexpr double kMaxPixels = 16384;

}  // namespace

void IconCreator::RegisterTemplate() {
    eng::Resources::RegisterTemplate(kTemplateName, [](eng::GameObject* parent) {
        auto* go = eng::GameObject::Create(kTemplateName, parent);
        auto* cam = go->AddComponent<eng::Camera>();
        cam->SetBackgroundColor(eng::Color::Clear());
        go->AddComponent<IconCreator>();
        return go;
    });
}

eng::Camera* IconCreator::Camera() const {
    return gameObject()->GetComponent<eng::Camera>();
}

eng::Vec2 IconCreator::Size() const {
    const eng::Camera* cam = Camera();
    if (!cam) return {};
    const float height = 2 * cam->OrthographicSize();
    return {height * cam->Aspect(), height};
}

// Size() is the inverse: a 4 x 2 area sets orthographic size 1 and aspect 2, which Size() reads
// back as height 2 and width 2 * 2 = 4.
void IconCreator::SetSize(eng::Vec2 size) {
    if (!(size.x > 0 && size.y > 0))  // NaN too
        throw eng::EngineError("an icon of " + std::to_string(size.x) + " x " +
                               std::to_string(size.y) + " world units shows nothing");
    eng::Camera* cam = Camera();
    if (!cam) return;
    cam->SetOrthographicSize(size.y / 2);
    cam->SetAspect(size.x / size.y);
}

std::uint32_t IconCreator::LayerMask() const {
    const eng::Camera* cam = Camera();
    return cam ? cam->CullingMask() : 0;
}

void IconCreator::SetLayerMask(std::uint32_t mask) {
    if (eng::Camera* cam = Camera()) cam->SetCullingMask(mask);
}

std::string IconCreator::CreateIcon(eng::GameObject* go, eng::Vec2 size, std::uint32_t layerMask,
                                    std::string fileName) {
    // Declared outside the try so that the cleanup after the catch also reaches a copy whose setup
    // threw halfway, for example on a size that SetSize refuses.
    eng::GameObject* copy = nullptr;
    std::string result;
    try {
        if (!go) throw eng::EngineError("no object to make an icon of");
        const eng::Template& make = eng::Resources::GetTemplate(kTemplateName);
        const eng::Transform& target = go->transform();
        copy = eng::Instantiate(make);
        // For a target at the origin whose Forward is (0, 0, 1) the camera stands at (0, 0, -3).
        // The position must be set before LookAt, which turns the camera from where it then
        // stands.
        copy->transform().SetPosition(target.Position() - target.Forward() * kDistanceBehind);
        copy->transform().SetRotation(eng::Quaternion::Identity());
        copy->transform().LookAt(target.Position());
        auto* creator = copy->GetComponent<IconCreator>();
        if (!creator) throw eng::EngineError("the template has no IconCreator");
        creator->SetSize(size);
        creator->SetLayerMask(layerMask);
        creator->SetFileName(std::move(fileName));
        // TakeScreenShot catches and logs its own failures, so they arrive here as an empty result
        // and are not logged a second time.
        result = creator->TakeScreenShot();
    } catch (const std::exception& e) {
        eng::Log::Error("IconCreator: ", e.what());
        result.clear();
    }
    // At once, not at the end of the frame: the copy's camera must not show in this frame.
    if (copy) eng::DestroyImmediate(copy);
    return result;
}

std::string IconCreator::TakeScreenShot() {
    try {
        const eng::Camera* cam = Camera();
        if (!cam) throw eng::EngineError("no camera on '" + gameObject()->Name() + "'");
        if (fileName_.empty()) throw eng::EngineError("no file name to write the icon to");
        const int h = cam->PixelHeight();
        // Kept as a double until the range check has passed, because converting a NaN or a value
        // too large for int is undefined. Aspect 0.5 at 1920 pixels of height gives a width of
        // 960; a fraction is cut off.
        const double width = double(cam->Aspect()) * h;
        if (!(width >= 1 && width <= kMaxPixels) || h < 1 || h > kMaxPixels)
            throw eng::EngineError("an icon of " + std::to_string(width) + " x " +
                                   std::to_string(h) + " pixels cannot be made");
        const int w = int(width);
        // The render target lives and dies inside RenderCamera, so no failure below can keep it.
        std::optional<eng::Image> image = eng::Platform::Services().RenderCamera(*cam, w, h);
        if (!image) throw eng::EngineError("the camera could not render into a picture");
        if (!eng::Platform::Services().SavePng(*image, fileName_))
            throw eng::EngineError("could not write '" + fileName_ + "'");
        return fileName_;
    } catch (const std::exception& e) {
        eng::Log::Error("IconCreator: ", e.what());
        return {};
    }
}

eng::Routine IconCreator::LoadIconFromFileAsync(std::string path,
                                                std::function<void(eng::SpritePtr)> completed) {
    // Owned by this routine's frame: stopping the routine joins the reader and frees the bytes.
    eng::FileLoad load(path);
    co_await eng::WaitUntil{[&load] { return load.Done(); }};
    eng::SpritePtr picture;
    if (load.Error().empty()) {
        if (auto image = eng::Platform::Services().DecodeImage(load.Bytes(), path))
            picture = eng::Sprite::Create(std::move(*image));
    } else {
        eng::Log::Warning("IconCreator: ", load.Error());
    }
    // A failed read and a failed decode both get here with a null picture, but only the read
    // failure is logged in this routine.
    if (completed) completed(picture);
}
