/*
 * Owns the root nodes and advances them once per frame. add appends to roots, tick adds the
 * frame's delta to each running node, and compact drops nodes that are done or now belong to a
 * sequence. Callbacks run inside tick and may call back into the manager, so removal waits until
 * the loop is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::tw {
namespace {

struct State {
    std::vector<std::shared_ptr<detail::TweenNode>> roots;
    std::vector<std::weak_ptr<detail::TweenNode>> builtThisFrame;
    int64_t unplayedWarnings = 0;
    bool hooked = false;
    bool ticking = false;
};

State& state() {
    static State s;
    return s;
}

void ensureHooked() {
    auto& s = state();
    if (s.hooked) return;
    s.hooked = true;
    addFrameHook(Phase::Tweens, frameOrder::Tweens, [] { TweenManager::tick(); });
    addFrameHook(Phase::EndOfFrame, frameOrder::TweenEndOfFrame, [] { TweenManager::endOfFrame(); });
    addResetHook([] { TweenManager::reset(); });
}

// Must not run while tick walks roots: erasing index 2 would move node 3 into its place, and the
// loop would go on to index 3 and miss it.
void compact() {
    auto& v = state().roots;
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& n) { return n->done() || n->nested; }),
            v.end());
}

}  // namespace

void TweenManager::add(std::shared_ptr<detail::TweenNode> node) {
    ensureHooked();
    node->armFrame = Time::frame();
    state().roots.push_back(std::move(node));
}

void TweenManager::noteSequenceBuilt(const std::shared_ptr<detail::TweenNode>& node) {
#ifndef NDEBUG
    ensureHooked();
    state().builtThisFrame.push_back(node);
#else
    (void)node;
#endif
}

void TweenManager::tick() {
    auto& s = state();
    // A tick called from a callback returns here, so no node receives the frame's delta twice.
    if (s.ticking) return;
    s.ticking = true;
    const int64_t frame = Time::frame();
    // Index loop: callbacks may create tweens (appended, skipped this frame by armFrame).
    for (size_t i = 0; i < s.roots.size(); ++i) {
        // This copy keeps the node alive through its own callbacks, even if they make roots
        // reallocate.
        std::shared_ptr<detail::TweenNode> n = s.roots[i];
        if (n->done() || n->nested || n->paused || n->armFrame == frame) continue;
        // Checked before advancing, so getters and setters are not called for a target that is
        // already gone.
        if (!n->targetAlive()) {
            n->kill();
            continue;
        }
        n->elapsed += Time::delta(n->clock);
        n->advance(n->elapsed);
    }
    compact();
    s.ticking = false;
}

void TweenManager::endOfFrame() {
    auto& s = state();
    auto built = std::move(s.builtThisFrame);
    s.builtThisFrame.clear();
    for (auto& w : built) {
        auto n = w.lock();
        // The list is emptied each time, so a sequence is checked once, at the end of the frame
        // that built it.
        if (!n || n->done() || n->nested || n->played) continue;
        ++s.unplayedWarnings;
        log::warn(
            "tween: a sequence was built but neither played nor killed in this frame; it stays at its start");
    }
}

int TweenManager::killAll(const void* target) {
    if (!target) return 0;
    int count = 0;
    // Collect first: killing resumes awaiters, which may create or kill tweens.
    std::vector<std::shared_ptr<detail::TweenNode>> hits;
    for (auto& root : state().roots) {
        if (root->done() || root->nested) continue;
        if (root->target == target) hits.push_back(root);
        root->forEachChild([&](detail::TweenNode& c) {
            if (!c.done() && c.target == target) hits.push_back(c.shared_from_this());
        });
    }
    for (auto& n : hits) {
        // An earlier kill in this loop may have ended this node through a callback; it is then not
        // counted.
        if (n->done()) continue;
        n->kill();
        ++count;
    }
    if (!state().ticking) compact();
    return count;
}

size_t TweenManager::activeCount() {
    size_t n = 0;
    for (auto& r : state().roots)
        if (!r->done() && !r->nested) ++n;
    return n;
}

int64_t TweenManager::unplayedSequenceWarnings() {
    return state().unplayedWarnings;
}

// hooked keeps its value, so a later add does not register the hooks a second time.
void TweenManager::reset() {
    auto& s = state();
    s.roots.clear();
    s.builtThisFrame.clear();
    s.unplayedWarnings = 0;
}

}  // namespace engine::tw
