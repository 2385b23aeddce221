#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

/// Multicast event. Handlers may subscribe or unsubscribe any handler, themselves included,
/// while the event is being raised: a handler removed during a raise is not called afterwards,
/// and a handler added during a raise is first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler h) {
        Token t = ++next_;
        entries_->push_back({t, std::make_shared<Handler>(std::move(h))});
        return t;
    }
    void Unsubscribe(Token t) {
        auto& v = *entries_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->token == t) {
                it->handler.reset();  // a raise in progress skips it
                v.erase(it);
                return;
            }
    }
    void Raise(Args... args) const {
        // Snapshot the handlers so that changes during the raise cannot invalidate iteration;
        // weak references let a handler removed meanwhile be skipped.
        std::vector<std::weak_ptr<Handler>> snapshot;
        snapshot.reserve(entries_->size());
        for (auto& e : *entries_) snapshot.push_back(e.handler);
        for (auto& w : snapshot)
            if (auto h = w.lock()) (*h)(args...);
    }
    void Clear() { entries_->clear(); }
    std::size_t Count() const { return entries_->size(); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    Token next_ = 0;
};

}  // namespace eng
