#pragma once
// The animation driver of every popup (and of other animated UI parts): plays a state of the
// object's Animator and waits until that state has played one pass.
//
// PlayCoroutine is the step every Show/Hide goes through: play the state on layer 0 from the
// start, wait one frame for the controller to switch, wait with WaitForAnimation, then call the
// callback. It is a Task: run it with startRoutine (Play does) or co_await it. When this
// component is destroyed meanwhile, the callback is not called.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

class BaseAnimator : public engine::Component {
public:
    // The animator on this object, found at creation (empty when there is none).
    engine::Ref<engine::Animator> Animator;
    // Run once the entry state has played its first pass.
    std::function<void()> AfterEvent;

    engine::Task<void> PlayCoroutine(std::string StateName, std::function<void()> callback);
    // Plays on the named layer; the wait watches layer 0.
    engine::Task<void> PlayCoroutine(std::string StateName, std::string LayerName,
                                     std::function<void()> callback);
    void Play(std::string StateName, std::function<void()> callback = {});
    void Play(std::string StateName, std::string LayerName, std::function<void()> callback = {});

    // Jumps to the end of the state on layer 0.
    void SkipAnimation(const std::string& StateName);
    // Replays the current state of layer 0 from the given normalised time.
    void ResetAnimation(float startFrame);
    // The "Layer.State" identity of layer 0's current state (0 without an animator).
    int GetCurrentNameHash() const;
    static bool StateNameValidate(const std::string& StateName) { return !StateName.empty(); }

protected:
    void awake() override;

private:
    engine::Task<void> EntryWait();
};
