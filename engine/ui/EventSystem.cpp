#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace eng::ui {

EventSystem::EventSystem(World& world) : world_(world) {
    hook_ = world_.BeforeUpdate().Subscribe([this] { Process(); });
}

EventSystem::~EventSystem() {
    world_.BeforeUpdate().Unsubscribe(hook_);
}

EventSystem& EventSystem::Current() {
    return World::Current().Service<EventSystem>();
}

UiHit EventSystem::Raycast(Vec2 p) {
    UiHit hit;
    auto canvases = Canvas::Sorted();
    CanvasWalk walk;
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.object; ++it) {
        if ((*it)->Backdrop()) continue;  // the picture around the game takes no clicks
        walk.Run(**it, Screen::Width(), Screen::Height());
        for (auto n = walk.nodes.rbegin(); n != walk.nodes.rend(); ++n)
            if (n->catchesClicks && n->state.screenRect.Contains(p) && n->clipRect.Contains(p)) {
                hit.object = n->object;
                break;
            }
    }
    if (!hit.object) return hit;
    // The click belongs to the nearest button at or above the object; a button that is not
    // interactable swallows it rather than passing it to one further up.
    bool buttonFound = false;
    for (GameObject* o = hit.object; o; o = o->Parent()) {
        if (auto* sl = o->GetComponent<Slider>(); !buttonFound && sl && sl->Enabled()) {
            // The slider takes the press whole, or swallows it while it cannot be moved.
            buttonFound = true;
            if (sl->IsInteractable()) hit.slider = sl;
        }
        if (auto* b = o->GetComponent<Button>(); !buttonFound && b && b->Enabled()) {
            buttonFound = true;
            if (b->IsInteractable()) hit.button = b;
        }
        if (auto* s = o->GetComponent<ScrollRect>(); !hit.scroll && s && s->Enabled())
            hit.scroll = s;
        if (o->GetComponent<Canvas>()) break;
    }
    return hit;
}

void EventSystem::Process() {
    frame_ = world_.Timing().frameCount;
    Vec2 pos = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        UiHit hit = Raycast(pos);
        if (hit.object) takenFrame_ = frame_;
        if (Button* old = pressed_.Get()) old->pressed_ = false;
        // A press on a gliding area catches it: it stops the glide and is no tap on whatever
        // was sliding under the finger.
        if (hit.scroll && hit.scroll->Velocity() != Vec2{}) {
            hit.scroll->StopMovement();
            hit.button = nullptr;
        }
        pressed_ = hit.button;
        if (hit.button) hit.button->pressed_ = true;
        dragTarget_ = hit.slider ? nullptr : hit.scroll;
        dragging_ = false;
        pressAt_ = last_ = pos;
        if (Slider* old = slider_.Get()) old->PointerUp();
        slider_ = hit.slider;
        if (hit.slider) hit.slider->PointerDown(pos.x);
    }
    if (Slider* s = slider_.Get(); s && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        takenFrame_ = frame_;
        if (!Input::GetMouseButtonDown(0)) s->PointerMove(pos.x);
    }
    ScrollRect* scroll = dragTarget_.Get();
    if (scroll && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
        if (!dragging_ && Vec2::Distance(pos, pressAt_) > dragThreshold_) {
            dragging_ = true;
            if (Button* b = pressed_.Get()) b->pressed_ = false;
            pressed_ = nullptr;
            scroll->BeginDrag();
            last_ = pressAt_;
        }
        if (dragging_) {
            Canvas* canvas = nullptr;
            for (GameObject* o = scroll->gameObject(); o && !canvas; o = o->Parent())
                canvas = o->GetComponent<Canvas>();
            scroll->Drag(pos - last_, canvas ? canvas->ScaleFactor() : 1.f);
        }
    }
    last_ = pos;
    if (Input::GetMouseButtonUp(0)) {
        if (Button* b = pressed_.Get()) {
            b->pressed_ = false;
            takenFrame_ = frame_;
            if (Raycast(pos).button == b) {
                // A failing click handler is logged; the tap is over and the game goes on.
                try {
                    b->Click();
                } catch (const std::exception& e) {
                    Log::Error("a click on '", b->gameObject()->Name(), "' failed: ", e.what());
                }
            }
        }
        if (ScrollRect* s = dragTarget_.Get(); s && dragging_) s->EndDrag();
        if (Slider* s = slider_.Get()) s->PointerUp();
        slider_ = nullptr;
        pressed_ = nullptr;
        dragTarget_ = nullptr;
        dragging_ = false;
    }
    if (float wheel = Input::MouseScrollDelta(); wheel != 0)
        if (ScrollRect* s = Raycast(pos).scroll) s->Scroll(wheel);
}

}  // namespace eng::ui
