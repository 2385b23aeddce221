#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"

namespace eng::ui {

/// The click handlers of a button, in two lists: those the scene wired when it was built
/// (persistent, never removed by code) and those code adds and removes at run time.
/// Persistent handlers run first. Handlers may add or remove handlers while being called.
class ClickEvent {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;

    /// Scene wiring: stays for the button's life; RemoveAllListeners leaves it alone.
    void AddPersistentListener(Handler h) { persistent_.Subscribe(std::move(h)); }
    /// Returns a token for RemoveListener.
    Token AddListener(Handler h) { return runtime_.Subscribe(std::move(h)); }
    void RemoveListener(Token t) { runtime_.Unsubscribe(t); }
    /// Removes every handler added by code; the scene's stay.
    void RemoveAllListeners() { runtime_.Clear(); }
    void Invoke() const {
        persistent_.Raise();
        runtime_.Raise();
    }
    std::size_t PersistentCount() const { return persistent_.Count(); }
    std::size_t ListenerCount() const { return runtime_.Count(); }

private:
    Event<> persistent_;
    Event<> runtime_;
};

}  // namespace eng::ui
