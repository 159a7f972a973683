/*
 * Creates empty sequences, registering each as a root before the caller fills it, and forwards
 * killAll to the manager.
 */
#include "engine/tween/Tw.h"

#include "engine/tween/SequenceNode.h"

namespace engine::tw {

Sequence sequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    Sequence handle(node);
    TweenManager::add(node);
    TweenManager::noteSequenceBuilt(node);
    return handle;
}

int killAll(const void* target) {
    return TweenManager::killAll(target);
}

}  // namespace engine::tw
