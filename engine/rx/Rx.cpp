/*
 * Turns frame phases and clocks into Observable streams. Subscribing adds an entry to one of three
 * lists in a shared State, and frame hooks, installed on the first subscription, walk those lists
 * and call the subscribers. The list owns the entry while the Disposable holds only a weak_ptr, so
 * disposing just clears the active flag and a later run of the phase removes the entry. An entry
 * remembers the frame it was made in and is not called before a later one.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Timers.h"

namespace engine::rx {
namespace {

struct Tick {
    std::function<void(const int64_t&)> next;
    int64_t frame;
    bool active = true;
};
using TickList = std::vector<std::shared_ptr<Tick>>;

void runTicks(TickList& list) {
    const int64_t frame = Time::frame();
    const size_t n = list.size();  // subscribers added now start next frame
    // Callbacks may change the list, so it is walked by index, checked against its current size in
    // case a reset empties it, and each entry is held by a local shared_ptr.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        auto t = list[i];
        if (t->active && t->frame < frame) t->next(frame);
    }
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const std::shared_ptr<Tick>& t) { return !t->active; }),
        list.end());
}

struct TimerEntry {
    std::function<void(const int64_t&)> next;
    std::function<void()> done;
    Clock clock;
    double start;
    double period;
    bool repeat;
    int64_t count = 0;
    int64_t frame;
    uint64_t seq;
    bool active = true;
    // Counted from start, not from the previous tick, so late frames add no drift: start 10,
    // period 0.5 and count 2 give 11.5.
    double due() const { return start + period * static_cast<double>(count + 1); }
};

struct State {
    TickList update, late;
    std::vector<std::shared_ptr<TimerEntry>> timers;
    uint64_t nextSeq = 1;
};
State& state() {
    static State s;
    return s;
}

void runTimers() {
    auto& list = state().timers;
    const int64_t frame = Time::frame();
    std::vector<std::shared_ptr<TimerEntry>> due;
    // Due entries are collected before any callback runs, because a callback may add a timer and
    // invalidate this loop's iterators.
    for (auto& t : list) {
        if (!t->active || t->frame >= frame) continue;
        const double elapsed = Time::now(t->clock) - t->start;
        if (elapsed >= t->period * static_cast<double>(t->count + 1) - 1e-6) due.push_back(t);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        if (a->due() != b->due()) return a->due() < b->due();
        return a->seq < b->seq;
    });
    for (auto& t : due) {
        if (!t->active) continue;  // disposed by an earlier timer of this frame
        // Advanced once per frame, before the callback: with period 0.5, a first look 1.6 after
        // start emits 0, and the next two frames emit 1 and 2.
        const int64_t n = t->count++;
        if (!t->repeat) t->active = false;
        auto next = t->next;
        if (next) next(n);
        if (!t->repeat) {
            auto done = std::move(t->done);
            t->done = nullptr;
            if (done) done();
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& t) { return !t->active; }),
               list.end());
}

void ensureHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    addFrameHook(Phase::Update, frameOrder::UpdateStreams, [] { runTicks(state().update); });
    addFrameHook(Phase::LateUpdate, frameOrder::LateStreams, [] { runTicks(state().late); });
    addFrameHook(Phase::Timers, frameOrder::RxTimers, runTimers);
    addResetHook([] {
        State& s = state();
        // The flags matter besides the clearing: a runTimers call in progress keeps its own
        // references in due and checks active before each one.
        for (auto& t : s.update) t->active = false;
        for (auto& t : s.late) t->active = false;
        for (auto& t : s.timers) t->active = false;
        s.update.clear();
        s.late.clear();
        s.timers.clear();
    });
}

Observable<int64_t> tickStream(bool late) {
    // The completion callback is dropped, as tick streams never complete.
    return Observable<int64_t>([late](std::function<void(const int64_t&)> next, std::function<void()>) {
        ensureHooks();
        auto t = std::make_shared<Tick>();
        t->next = std::move(next);
        t->frame = Time::frame();
        (late ? state().late : state().update).push_back(t);
        std::weak_ptr<Tick> w = t;
        return Disposable([w] {
            // The entry is dropped by the next phase run (it may be running right now).
            if (auto t = w.lock()) t->active = false;
        });
    });
}

Observable<int64_t> timerStream(double period, Clock clock, bool repeat) {
    return Observable<int64_t>(
        [period, clock, repeat](std::function<void(const int64_t&)> next, std::function<void()> done) {
            ensureHooks();
            auto t = std::make_shared<TimerEntry>();
            t->next = std::move(next);
            t->done = std::move(done);
            t->clock = clock;
            t->start = Time::now(clock);
            // Zero, negative and NaN periods become 0, which is due at once: a timer fires in the
            // next frame and an interval ticks every frame.
            t->period = period > 0 ? period : 0.0;
            t->repeat = repeat;
            t->frame = Time::frame();
            t->seq = state().nextSeq++;
            state().timers.push_back(t);
            std::weak_ptr<TimerEntry> w = t;
            return Disposable([w] {
                if (auto t = w.lock()) t->active = false;
            });
        });
}

}  // namespace

Observable<int64_t> everyUpdate() {
    return tickStream(false);
}
Observable<int64_t> everyLateUpdate() {
    return tickStream(true);
}
Observable<int64_t> timer(double seconds, Clock clock) {
    return timerStream(seconds, clock, false);
}
Observable<int64_t> interval(double period, Clock clock) {
    return timerStream(period, clock, true);
}

size_t pendingTimers() {
    size_t n = 0;
    // Disposed entries stay listed until runTimers next cleans up, so they are skipped here.
    for (auto& t : state().timers)
        if (t->active) ++n;
    return n;
}

}  // namespace engine::rx
