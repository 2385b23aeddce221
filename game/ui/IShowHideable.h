#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

/// Where a panel is in its open/close cycle. Stored as a 32-bit integer.
enum class ShowState : std::int32_t {
    ShowAnimation = 0,  ///< opening: the object is active, "Show" may be playing
    Show = 1,           ///< fully open
    HideAnimation = 2,  ///< closing: the object is still active, "Hide" may be playing
    Hide = 3,           ///< closed: the object is inactive
};

/// What every panel that opens and closes with an animation offers its callers.
///
/// The event is a member here rather than a pure accessor because it is the one thing every
/// panel shares as data; handlers receive the panel and the new value of Showing.
class IShowHideable {
public:
    using Callback = std::function<void()>;

    virtual ~IShowHideable() = default;

    /// Raised whenever Showing actually changes.
    eng::Event<IShowHideable*, bool> ShowStateChanged;

    /// The panel object's own active flag (not whether its parents are active).
    virtual bool Showing() const = 0;
    virtual ShowState CurrentShowState() const = 0;
    /// Opens the panel; `onFinished` runs once it is fully open.
    virtual void Show(bool animate = true, Callback onFinished = {}) = 0;
    /// Closes the panel; `onFinished` runs once it is closed and inactive.
    virtual void Hide(bool animate = true, Callback onFinished = {}) = 0;

protected:
    IShowHideable() = default;
    IShowHideable(const IShowHideable&) = delete;
    IShowHideable& operator=(const IShowHideable&) = delete;
};
