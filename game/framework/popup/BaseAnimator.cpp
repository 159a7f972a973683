/*
 * Runs animator states as routines: play the state, yield a frame, wait on layer 0, then call back
 * if the component still exists. The entry state gets the same wait from awake, without a play
 * call. Skipping and resetting act on the animator directly and start no routine.
 */
#include "game/framework/popup/BaseAnimator.h"

#include "engine/task/Waits.h"
#include "game/framework/popup/WaitForAnimation.h"

void BaseAnimator::awake() {
    Animator = getComponent<engine::Animator>();
    if (!Animator) return;
    startRoutine(EntryWait());
}

engine::Task<void> BaseAnimator::EntryWait() {
    auto self = engine::ref(*this);
    co_await engine::task::nextFrame();
    // The next line reads a member, so the routine has to end here if the component was destroyed
    // during the frame.
    if (!self) co_return;
    co_await WaitForAnimation(Animator, 0).Wait();
    if (self && AfterEvent) AfterEvent();
}

engine::Task<void> BaseAnimator::PlayCoroutine(std::string StateName, std::function<void()> callback) {
    auto self = engine::ref(*this);
    // A local copy, so that nothing after the suspension reads a member of a component that may be
    // gone.
    auto animator = Animator;
    if (animator) animator->play(StateName, 0, 0.0);
    co_await engine::task::nextFrame();
    co_await WaitForAnimation(animator, 0).Wait();
    if (self && callback) callback();
}

engine::Task<void> BaseAnimator::PlayCoroutine(std::string StateName, std::string LayerName,
                                               std::function<void()> callback) {
    auto self = engine::ref(*this);
    auto animator = Animator;
    if (animator) animator->play(StateName, animator->layerIndex(LayerName), 0.0);
    co_await engine::task::nextFrame();
    co_await WaitForAnimation(animator, 0).Wait();
    if (self && callback) callback();
}

void BaseAnimator::Play(std::string StateName, std::function<void()> callback) {
    startRoutine(PlayCoroutine(std::move(StateName), std::move(callback)));
}

void BaseAnimator::Play(std::string StateName, std::string LayerName, std::function<void()> callback) {
    startRoutine(PlayCoroutine(std::move(StateName), std::move(LayerName), std::move(callback)));
}

void BaseAnimator::SkipAnimation(const std::string& StateName) {
    if (Animator) Animator->play(StateName, 0, 1.0);
}

void BaseAnimator::ResetAnimation(float startFrame) {
    if (!Animator) return;
    const engine::AnimatorStateInfo info = Animator->currentState(0);
    // A state without a name cannot be replayed. Despite its name, startFrame is a fraction of the
    // state: 0.5 restarts it halfway through.
    if (!info.name.empty()) Animator->play(info.name, 0, startFrame);
}

int BaseAnimator::GetCurrentNameHash() const {
    return Animator ? static_cast<int>(Animator->currentState(0).fullPathHash) : 0;
}
