#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {

/// Every live object of the app, the update list and the routines.
///
/// Frame order (World::Step):
///   1. Start of every active, enabled component that has not started yet
///   1b. the BeforeUpdate event (engine systems that read the frame's input: UI click routing)
///   2. Update of every active, enabled, started component
///   3. routines whose wait is over (next frame, seconds, real seconds, predicate)
///   4. LateUpdate
///   5. the render hook (the backend draws; the headless runner skips it)
///   6. routines waiting for the end of the frame
///   7. deferred destruction, then delayed destruction whose time has come
/// Components added during a frame start in the next one.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    /// The world of the running app; game code reaches the engine through it.
    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    /// Finds a root or descendant by name (depth first over the roots).
    GameObject* Find(const std::string& name) const;

    RoutineScheduler& Routines() { return routines_; }
    TimeState& Timing() { return time_; }
    const TimeState& Timing() const { return time_; }

    void DestroyLater(GameObject* o, float delay);
    void DestroyLater(Component* c, float delay);
    void DestroyNow(GameObject* o);
    void DestroyNow(Component* c);
    /// Destroys every root that does not survive scene loads (with its routines).
    void DestroySceneObjects();
    /// Destroys everything.
    void Clear();

    /// Raised every frame after the Start phase and before Update, so that a click routed to a
    /// button takes effect before any game Update of the same frame.
    Event<>& BeforeUpdate() { return beforeUpdate_; }

    /// A per-world engine service (the UI event system, caches), made on first use and
    /// destroyed with the world, so that nothing leaks from one app (or test) to the next.
    template <class T>
    T& Service() {
        auto& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

    /// Advances time by `unscaledDelta` real seconds and runs one frame.
    void Step(double unscaledDelta, const std::function<void()>& render = {});
    std::size_t LiveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    void FlushDestroyQueue();
    void RunDeferredTeardowns();
    std::unique_ptr<GameObject> Detach(GameObject* o);
    void CompactUpdateList();

    std::vector<std::unique_ptr<GameObject>> roots_;
    // Components in the order they came: those not started yet, and started ones that have an
    // Update or LateUpdate of their own. Null entries (destroyed) and components with neither
    // are dropped at the end of the frame.
    std::vector<Component*> updateList_;
    std::size_t liveComponents_ = 0;
    bool startsPending_ = false;  // a component may have become due to start
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<GameObject>> afterTeardown_;  // DestroyNow calls that had to wait
    int teardownDepth_ = 0;                          // DestroyNow calls on the stack
    struct Delayed {
        double at;
        Handle<Object> target;
    };
    std::vector<Delayed> delayed_;
    RoutineScheduler routines_;
    TimeState time_;
    bool clearing_ = false;
    Event<> beforeUpdate_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace eng
