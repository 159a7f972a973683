#pragma once
// Creating tweens (namespace engine::tw). Everything here returns a handle; single tweens play
// at once, sequences at play(). See Tween.h for the options and Sequence.h for sequences.
//
//   tw::to(getter, setter, end, seconds)   a value: float, vectors, colours
//   tw::sequence()
//   tw::killAll(target)
//
// Transform tweens (move, rotate, scale, jump) are in TransformTweens.h.
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine::tw {

// Tweens the value behind getter/setter from its value at the first evaluation to `end`.
template <class Get, class Set>
Tween to(Get&& getter, Set&& setter, const std::decay_t<std::invoke_result_t<Get&>>& end, double seconds) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    auto node = std::make_shared<detail::ValueTweener<T>>(
        std::function<T()>(std::forward<Get>(getter)),
        std::function<void(const T&)>([set = std::forward<Set>(setter)](const T& v) mutable { set(v); }), end,
        seconds);
    Tween handle(node);
    TweenManager::add(std::move(node));
    return handle;
}

Sequence sequence();

// Kills every tween on the target (a transform, or whatever setTarget named); returns the count.
int killAll(const void* target);

}  // namespace engine::tw
