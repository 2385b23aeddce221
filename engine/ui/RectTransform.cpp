/*
 * Turns anchors, pivot and offsets into actual rectangles. Resolve climbs to the nearest Canvas,
 * then works back down, using RectInParent to place each node in its parent's rectangle and
 * accumulating scale and offset. LocalRect and ScreenRect both start from its result, so they are
 * computed afresh on each call.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    Place(anchor, position, size, anchor);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // Margins of 10 left and 30 right give a size delta of -40 and a shift of -10, so a 100-wide
    // parent leaves the span from 10 to 70.
    sizeDelta_ = {-(left + right), -(top + bottom)};
    anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

RectF RectTransform::RectInParent(RectF pr, Vec2& pivotInParent) const {
    Vec2 a0{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};
    Vec2 a1{pr.x + pr.w * anchorMax_.x, pr.y + pr.h * anchorMax_.y};
    Vec2 size{a1.x - a0.x + sizeDelta_.x, a1.y - a0.y + sizeDelta_.y};
    Vec3 extra = transform().LocalPosition();
    pivotInParent = {a0.x + (a1.x - a0.x) * pivot_.x + anchoredPosition_.x + extra.x,
                     a0.y + (a1.y - a0.y) * pivot_.y + anchoredPosition_.y + extra.y};
    return {pivotInParent.x - size.x * pivot_.x, pivotInParent.y - size.y * pivot_.y, size.x,
            size.y};
}

bool RectTransform::Resolve(const GameObject* object, UiXform& xform, RectF& localRect) {
    if (!object) return false;
    if (auto* canvas = object->GetComponent<Canvas>()) {
        Vec2 s = canvas->Size();
        // The canvas's local origin is its centre, and the offset moves its bottom-left corner to
        // (0, 0) in canvas units.
        localRect = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
        xform = {{1, 1}, {s.x * 0.5f, s.y * 0.5f}};
        return true;
    }
    UiXform px;
    RectF pr;
    // Without a Canvas above, failure passes down and the caller's outputs stay unwritten.
    if (!Resolve(object->Parent(), px, pr)) return false;
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) {  // a plain object inside a canvas passes its parent's rectangle through
        xform = px;
        localRect = pr;
        return true;
    }
    Vec2 pivot;
    RectF r = rt->RectInParent(pr, pivot);
    Vec3 s = rt->transform().LocalScale();
    // The pivot becomes the node's local origin, so scaling keeps it fixed; localRect itself stays
    // unscaled.
    xform = px.Then({s.x, s.y}, pivot);
    localRect = {r.x - pivot.x, r.y - pivot.y, r.w, r.h};
    return true;
}

RectF RectTransform::LocalRect() const {
    UiXform x;
    RectF r;
    if (!Resolve(gameObject(), x, r))
        return {-sizeDelta_.x * pivot_.x, -sizeDelta_.y * pivot_.y, sizeDelta_.x, sizeDelta_.y};
    return r;
}

RectF RectTransform::ScreenRect() const {
    UiXform x;
    RectF r;
    if (!Resolve(gameObject(), x, r)) return {};
    const GameObject* root = gameObject();
    while (root && !root->GetComponent<Canvas>()) root = root->Parent();
    // Resolve succeeded, so the climb has ended at a Canvas and root is not null.
    const Canvas* canvas = root->GetComponent<Canvas>();
    float k = canvas->ScaleFactor();
    Vec2 a = x.Apply({r.x, r.y}), b = x.Apply({r.XMax(), r.YMax()});
    // A negative scale swaps the corners, hence the min and max.
    float x0 = std::min(a.x, b.x) * k, x1 = std::max(a.x, b.x) * k;
    float y0 = std::min(a.y, b.y) * k, y1 = std::max(a.y, b.y) * k;
    float h = float(canvas->ScreenSize().y);
    // Flips y to run downwards: on a 1920-pixel-high screen, a span from 100 to 300 starts at
    // 1620.
    return {x0, h - y1, x1 - x0, y1 - y0};
}

GameObject* CreateUiObject(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>();
    return go;
}

}  // namespace eng::ui
