#pragma once
// Component: behaviour attached to a GameObject. All hooks are optional:
//
//   awake        once, when the object is first active in the hierarchy (inside instantiate /
//                addComponent / setActive, before the caller's next line)
//   onEnable     each time the component becomes active-and-enabled (right after awake the 1st time)
//   start        once, in the Start phase of the first frame after it became active-and-enabled
//   update       every frame in the Update phase while active, enabled and started
//   lateUpdate   every frame in the LateUpdate phase, same condition
//   onDisable    when it stops being active-and-enabled (and in the destroy pass if it was)
//   onDestroy    in the destroy pass, once, if it had awoken
//   onApplicationPause(bool)  in the Begin phase, to active-and-enabled components
//
// The gameObject()/transform() accessors work in the constructor already.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component();
    virtual ~Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The object's lifetime: ends in the destroy pass of the object.
    Lifetime lifetime() const;

    // Look-ups, forwarded to the object (defined in GameObject.h).
    template <class T>
    Ref<T> getComponent() const;
    template <class T>
    Ref<T> getComponentInParent() const;
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const;

    // Step sequences owned by this component (include "engine/task/Task.h" to call it). They end
    // with the object or at stopRoutines(); deactivation does not pause or stop them.
    template <class TaskT>
    auto startRoutine(TaskT&& routine) {
        return startOwnedTask(std::forward<TaskT>(routine), routineLifetime());
    }
    // Cancels every routine this component started so far.
    void stopRoutines();
    // Ends at stopRoutines() or with the object; renewed after each stopRoutines().
    Lifetime routineLifetime();

    // Creation order over all components (never reused).
    uint64_t creationIndex() const { return seq_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) { (void)paused; }

private:
    friend class GameObject;
    friend class WorldImpl;

    GameObject* owner_;
    uint64_t seq_;
    int64_t liveSinceFrame_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // onEnable delivered, onDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    std::unique_ptr<LifetimeSource> routines_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
