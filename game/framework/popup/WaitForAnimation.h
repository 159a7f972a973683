#pragma once
// A wait step that lasts while an animator layer stays in the state it was in when the step was
// made and that state has not played one full pass (normalised time below 1). A looping state
// therefore ends the wait after its first pass. Inside a Task: `co_await wait.Wait();`.
//
// The step ends at once when the animator is gone, has no controller or lacks the layer, so a
// popup without animation never hangs.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/task/Waits.h"

class WaitForAnimation {
public:
    WaitForAnimation() = default;
    // Records the layer's current state.
    WaitForAnimation(engine::Ref<engine::Animator> animator, int layerNo);

    void Init(engine::Ref<engine::Animator> animator, int layerNo, int hash);

    // The wait condition, asked once per frame.
    bool keepWaiting() const;
    auto Wait() const {
        return engine::task::waitWhile([self = *this] { return self.keepWaiting(); });
    }

    engine::Ref<engine::Animator> m_animator;
    // The state's "Layer.State" identity.
    int m_lastStateHash = 0;
    int m_layerNo = 0;

private:
    bool HasLayer() const;
};
