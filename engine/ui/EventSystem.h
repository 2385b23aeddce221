#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace eng::ui {

class Button;
class ScrollRect;
class Slider;

/// What lies under a screen point: the topmost UI object that catches clicks, the button
/// that would receive the click (none when the object under the pointer has none or it is
/// not interactable), the slider it belongs to and the scrolling area it sits in.
struct UiHit {
    GameObject* object = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    ScrollRect* scroll = nullptr;
};

/// Routes the primary pointer to the UI, once per frame before the game's Update. The
/// topmost catching object wins: later canvases (sorting order) before earlier ones, later
/// siblings before earlier ones, children before parents. A click is a press and a release
/// on the same interactable button; a press that moves further than a few pixels inside a
/// scrolling area becomes a drag of that area instead. A press on a slider belongs to the
/// slider until the release (no button click, no scrolling). Works without a window: tests and the
/// autoplay feed Input and the clicks arrive here.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The event system of the running world (made on first use).
    static EventSystem& Current();

    /// The topmost UI under a screen point, right now.
    static UiHit Raycast(Vec2 screen);
    /// Whether this frame's press or release went to the UI, so the board should ignore it.
    bool PointerTakenThisFrame() const { return takenFrame_ == frame_; }

    /// Screen pixels a press must move to turn into a drag.
    void SetDragThreshold(float px) { dragThreshold_ = px; }

private:
    void Process();
    World& world_;
    Event<>::Token hook_ = 0;
    Handle<Button> pressed_;
    Handle<ScrollRect> dragTarget_;
    Handle<Slider> slider_;
    Vec2 pressAt_{}, last_{};
    bool dragging_ = false;
    float dragThreshold_ = 12;
    long long frame_ = 0, takenFrame_ = -1;
};

}  // namespace eng::ui
