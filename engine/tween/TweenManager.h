#pragma once
// Drives root tweens and sequences in the Tweens phase, in creation order. Joins the frame loop
// lazily on the first tween.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/tween/TweenNode.h"

namespace engine::tw {

class TweenManager {
public:
    // Takes a new root node; it is first evaluated in the frame after this one.
    static void add(std::shared_ptr<detail::TweenNode> node);
    // Remembers a sequence built this frame, for the end-of-frame check that it was played.
    static void noteSequenceBuilt(const std::shared_ptr<detail::TweenNode>& node);

    // Kills every live tween whose target is `target`, nested ones included; returns how many.
    static int killAll(const void* target);

    // Live root nodes (playing, paused or waiting for play()).
    static size_t activeCount();
    // Sequences reported by the end-of-frame check since start (debug builds only).
    static int64_t unplayedSequenceWarnings();
    // Drops every node without running anything (a new App run, or between tests).
    static void reset();

    // Frame-loop entry points (registered as hooks; public for tests that step by hand).
    static void tick();
    static void endOfFrame();
};

}  // namespace engine::tw
