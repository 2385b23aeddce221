/*
 * Shows the selected background and keeps it covering its area. The picture is set at start and on
 * each ChangeBG event while enabled; the size is worked out anew every frame, so a resized screen
 * or parent is followed. The isImage flag decides between a world sprite fitted to the camera and
 * a UI image.
 */
#include "game/ui/FillScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ResourceManager.h"
#include "game/ui/SharedUIManager.h"

void FillScreen::OnEnable() {
    // The flag keeps subscriptions and tokens paired one to one. OnDisable must give the token
    // back, since the listener holds a bare pointer to this component.
    if (subscribed_) return;
    bgToken_ = ResourceManager::ChangeBG().Subscribe([this] { SetBG(); });
    subscribed_ = true;
}

void FillScreen::OnDisable() {
    if (!subscribed_) return;
    ResourceManager::ChangeBG().Unsubscribe(bgToken_);
    subscribed_ = false;
}

void FillScreen::Start() {
    if (!isImage) {
        // The renderer has to be found before SetBG runs, which otherwise has nothing to put the
        // picture on.
        _renderer = gameObject()->GetComponent<eng::SpriteRenderer>();
        _camera = eng::Camera::Main();
    }
    SetBG();
}

void FillScreen::Update() {
    if (!isImage)
        UpdateFillScreen();
    else if (coverParent)
        UpdateCoverParent();
}

void FillScreen::SetBG() {
    if (isImage) {
        if (auto* image = gameObject()->GetComponent<eng::ui::Image>())
            image->SetSprite(SharedUIManager::GetBackground());
    } else if (eng::SpriteRenderer* r = _renderer.Get()) {
        r->SetSprite(SharedUIManager::GetBackground());
    }
}

void FillScreen::UpdateFillScreen() {
    eng::SpriteRenderer* r = _renderer.Get();
    eng::Camera* cam = _camera.Get();
    if (!r || !cam || !r->GetSprite() || eng::Screen::Height() <= 0) return;
    // OrthographicSize is half the height of the view. For size 5 on a 1080 by 1920 screen the
    // view is 5.625 by 10. A 4 by 8 sprite is narrower in proportion (0.5 against 0.5625), so its
    // width decides: k is 1.40625 and the height becomes 11.25, which covers 10.
    const float worldHeight = 2 * cam->OrthographicSize();
    const float screenW = float(eng::Screen::Width()), screenH = float(eng::Screen::Height());
    const float screenAspect = screenW / screenH;
    // The sprite's own size, before the scale this very function sets.
    const eng::Vec2 size = r->Size();
    const float halfW = size.x / 2, halfH = size.y / 2;
    const float spriteAspect = halfW / halfH;
    const float k = spriteAspect <= screenAspect ? (worldHeight * screenW / screenH) / (2 * halfW)
                                                 : worldHeight / (2 * halfH);
    transform().SetLocalScale({k, k, k});
}

void FillScreen::UpdateCoverParent() {
    auto* image = gameObject()->GetComponent<eng::ui::Image>();
    auto* rect = gameObject()->GetComponent<eng::ui::RectTransform>();
    eng::GameObject* parent = gameObject()->Parent();
    auto* room = parent ? parent->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!image || !rect || !room || !image->GetSprite()) return;
    // The screen fit of the sprite mode, with the parent's rectangle as the view.
    const eng::Vec2 view = room->Size();
    const float w = float(image->GetSprite()->Width()), h = float(image->GetSprite()->Height());
    // These values are divisors below, so a picture or parent without extent leaves the size
    // unchanged.
    if (w <= 0 || h <= 0 || view.y <= 0) return;
    // A 500 by 500 picture in a 1000 by 2000 parent is wider in proportion, so the height decides:
    // k is 4 and the image becomes 2000 by 2000.
    const float k = w / h <= view.x / view.y ? view.x / w : view.y / h;
    rect->Place({0.5f, 0.5f}, {}, {w * k, h * k});
}
