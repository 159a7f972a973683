/*
 * Keeps the process-wide lists behind the frame loop: hooks per phase, work queued for the main
 * thread, and hooks run when a run ends. Frame hooks and reset hooks stay registered from one run
 * to the next, while queued work is used up by a drain or dropped by a clear.
 */
#include "engine/core/FrameHooks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {
namespace {
struct Hook {
    HookId id;
    int order;
    std::function<void()> fn;
};
// Relies on EndOfFrame being the last value of Phase.
constexpr size_t kPhases = static_cast<size_t>(Phase::EndOfFrame) + 1;
std::array<std::vector<Hook>, kPhases>& hooks() {
    static std::array<std::vector<Hook>, kPhases> h;
    return h;
}
HookId g_nextId = 1;
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

// Lower orders run first and equal orders keep registration order: adding 10 to 0, 10, 20 puts it
// after the existing 10.
HookId addFrameHook(Phase phase, int order, std::function<void()> fn) {
    auto& v = hooks()[static_cast<size_t>(phase)];
    const HookId id = g_nextId++;
    auto at = std::upper_bound(v.begin(), v.end(), order, [](int o, const Hook& e) { return o < e.order; });
    v.insert(at, Hook{id, order, std::move(fn)});
    return id;
}

void removeFrameHook(HookId id) {
    for (auto& v : hooks()) {
        for (auto& h : v)
            if (h.id == id) h.fn = nullptr;  // removed lazily: safe while the phase runs
    }
}

void runFrameHooks(Phase phase) {
    auto& v = hooks()[static_cast<size_t>(phase)];
    // Indexed, with the size read again on each pass, because a hook may add to this list and
    // reallocate it.
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].fn) continue;
        auto fn = v[i].fn;  // the hook may remove itself
        fn();
    }
    v.erase(std::remove_if(v.begin(), v.end(), [](const Hook& h) { return !h.fn; }), v.end());
}

void postToMainThread(std::function<void()> fn) {
    queue().push_back(std::move(fn));
}

// The owner is checked when the work is drained, not when it is posted.
void postToMainThread(std::function<void()> fn, const Lifetime& owner) {
    queue().push_back([fn = std::move(fn), owner] {
        if (owner.alive() && fn) fn();
    });
}

void drainMainThreadQueue() {
    // Work posted by the batch lands in the emptied queue and waits for the next drain, so a task
    // that reposts itself cannot hold up the frame.
    auto batch = std::move(queue());
    queue().clear();
    for (auto& fn : batch)
        if (fn) fn();
}

size_t pendingMainThreadWork() {
    return queue().size();
}

void clearMainThreadQueue() {
    auto dropped = std::move(queue());
    queue().clear();
}

namespace {
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

void addResetHook(std::function<void()> fn) {
    resetHooks().push_back(std::move(fn));
}

void runResetHooks() {
    for (size_t i = 0; i < resetHooks().size(); ++i) {
        auto fn = resetHooks()[i];
        if (fn) fn();
    }
}

}  // namespace engine
