/*
 * Runs trigger detection in fixed steps from a per-frame hook. runFrame() turns frame time into
 * whole steps, and each step() collects the overlapping pairs, compares them with the previous
 * step's and sends out exits, enters and stays. Both pair lists must be in the same sorted order,
 * since the comparison is a single merge pass. Handlers may disable or destroy colliders in
 * mid-delivery, so every event carries the epochs of its two sides and is checked again just
 * before it is sent.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A controller's isTrigger is ignored, so a controller can only be the moving side.
bool trigger(const Collider& c) {
    return c.isTrigger && !c.isController();
}

// The sweep has already settled skipAxis through its sorted keys, so only the other two axes are
// compared.
bool touches(const physics::Aabb& a, const physics::Aabb& b, int skipAxis) {
    constexpr float tol = physics::kTouchTolerance;
    for (int i = 0; i < 3; ++i)
        if (i != skipAxis && (a.min[i] > b.max[i] + tol || b.min[i] > a.max[i] + tol)) return false;
    return true;
}

}  // namespace

uint64_t Physics::stepCount() {
    return PhysicsWorld::get().stepCount();
}

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld w;
    if (!w.hooked_) {
        w.hooked_ = true;
        addFrameHook(Phase::Physics, frameOrder::PhysicsStep, [] { PhysicsWorld::get().runFrame(); });
        // A reset forgets pairs and leftover time but leaves the colliders registered.
        addResetHook([] {
            PhysicsWorld& p = PhysicsWorld::get();
            p.current_.clear();
            p.accumulator_ = 0;
        });
    }
    return w;
}

void PhysicsWorld::remove(Collider* c) {
    dropPairs(*c);
    // sweep_ keeps raw pointers from one step to the next, so a dying collider has to leave it
    // here.
    if (c->inSweep_) std::erase(sweep_, c);
    colliders_.remove(c);
}

void PhysicsWorld::dropPairs(Collider& c) {
    const uint64_t id = c.id();
    // Nothing is sent for a dropped pair. If it still overlaps at the next step, it is missing
    // from current_ and counts as a new enter.
    std::erase_if(current_, [id](const Pair& p) { return p.lo == id || p.hi == id; });
}

void PhysicsWorld::runFrame() {
    const int64_t frame = Time::frame();
    if (frame <= lastFrame_) accumulator_ = 0;  // the clocks were reset: a new run
    lastFrame_ = frame;
    accumulator_ += Time::dt();
    // A sum that rounding left just short of a whole step still runs that step now, not a frame
    // late.
    for (int n = 0; accumulator_ >= Physics::kFixedStep - Physics::kStepTolerance; ++n) {
        if (n == Physics::kMaxStepsPerFrame) {
            // Whole steps beyond the cap are dropped; the fraction of a step carries on.
            accumulator_ = std::fmod(accumulator_, Physics::kFixedStep);
            // A remainder this close to a whole step would count as one next frame, so it is
            // dropped as well.
            if (accumulator_ >= Physics::kFixedStep - Physics::kStepTolerance) accumulator_ = 0;
            break;
        }
        accumulator_ -= Physics::kFixedStep;
        step();
    }
    // A step taken slightly early leaves a tiny negative remainder.
    accumulator_ = std::max(accumulator_, 0.0);
}

// The flags have already said: a trigger and a moving collider are in the pair.
bool PhysicsWorld::mayPair(const Entry& a, const Entry& b) {
    // Colliders on one object never pair, whatever their flags.
    if (a.object == b.object) return false;
    if (a.controller && b.c->transform().isChildOf(a.c->transform())) return false;
    if (b.controller && a.c->transform().isChildOf(b.c->transform())) return false;
    return true;
}

// Fills out with the touching pairs, sorted. entries_ follows the old order of sweep_, while
// order_ holds small sortable items that refer back to entries_ by index.
void PhysicsWorld::findOverlaps(std::vector<Pair>& out) {
    out.clear();
    entries_.clear();
    matrices_.clear();
    // Last step's order is nearly right: keep it, drop who left, append who joined.
    std::erase_if(sweep_, [](Collider* c) {
        if (takesPart(c)) return false;
        c->inSweep_ = false;
        return true;
    });
    for (Collider* c : colliders_.all())
        if (!c->inSweep_ && takesPart(c)) {
            c->inSweep_ = true;
            sweep_.push_back(c);
        }
    const size_t n = sweep_.size();
    entries_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Collider* c = sweep_[i];
        Entry& e = entries_[i];
        e.c = c;
        e.object = &c->gameObject();
        e.id = c->id();
        e.trigger = trigger(*c);
        e.moving = c->moving();
        e.controller = c->isController();
        e.shape = c->shapeFor(matrices_.localToWorld(c->transform()));
        e.box = e.shape.bounds();
    }
    if (n < 2) return;

    // Sort and sweep along the axis on which the shapes spread most (the course runs along z,
    // but a test scene may not).
    Vec3 mean(0.0f), sq(0.0f);
    for (const Entry& e : entries_) {
        const Vec3 c = (e.box.min + e.box.max) * 0.5f;
        mean += c;
        sq += c * c;
    }
    mean /= static_cast<float>(n);
    // Variance as mean of squares minus square of mean: centres at 0 and 10 give 50 - 25 = 25.
    const Vec3 var = sq / static_cast<float>(n) - mean * mean;
    const int axis = var.x >= var.y && var.x >= var.z ? 0 : (var.z >= var.y ? 2 : 1);

    enum : uint8_t { kTrigger = 1, kMoving = 2 };
    order_.clear();
    for (uint32_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        const uint8_t flags = (e.trigger ? kTrigger : 0) | (e.moving ? kMoving : 0);
        order_.push_back({e.box.min[axis], i, e.box, flags});
    }
    // Insertion sort: shapes move little between steps, so this is close to linear.
    for (size_t i = 1; i < n; ++i) {
        const SweepItem item = order_[i];
        size_t j = i;
        for (; j > 0 && item < order_[j - 1]; --j) order_[j] = order_[j - 1];
        order_[j] = item;
    }
    // Saves the sorted order as the next step's starting point. entries_ is not reordered, so the
    // indices in order_ stay good.
    for (size_t i = 0; i < n; ++i) sweep_[i] = entries_[order_[i].entry].c;

    for (size_t i = 0; i < n; ++i) {
        const SweepItem& e = order_[i];
        const float reach = e.box.max[axis] + physics::kTouchTolerance;
        // Keys ascend, so the first one past reach ends the search for this item.
        for (size_t j = i + 1; j < n && order_[j].key <= reach; ++j) {
            const SweepItem& f = order_[j];
            // One collider may supply both flags: a kinematic trigger has 3 and pairs even with a
            // still, solid collider of 0.
            const uint8_t both = e.flags | f.flags;
            if ((both & kTrigger) == 0 || (both & kMoving) == 0 || !touches(e.box, f.box, axis)) continue;
            const Entry& a = entries_[e.entry];
            const Entry& b = entries_[f.entry];
            if (!mayPair(a, b) || !physics::overlaps(a.shape, b.shape)) continue;
            // Lower id first, so a pair compares equal between steps however the sweep met it: ids
            // 7 and 3 give (3, 7) both times.
            const Entry& lo = a.id < b.id ? a : b;
            const Entry& hi = a.id < b.id ? b : a;
            out.push_back({lo.id, hi.id, Ref<Collider>(lo.c), Ref<Collider>(hi.c)});
        }
    }
    std::sort(out.begin(), out.end());
}

// Tells side a about b, then b about a. Validity is tested again in between, because a's handlers
// may have disabled or destroyed either side.
void PhysicsWorld::deliver(const Event& e, Subject<Contact> Collider::*stream) {
    auto valid = [&] {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        return takesPart(a) && takesPart(b) && a->epoch_ == e.epochA && b->epoch_ == e.epochB;
    };
    if (!valid()) return;
    if (!(e.pair.a.get()->*stream).hasObservers() && !(e.pair.b.get()->*stream).hasObservers()) return;
    // Sent through a copy, since a handler may destroy the collider that owns the member.
    Subject<Contact> first = e.pair.a.get()->*stream;
    first.onNext(Contact{e.pair.a, e.pair.b});
    if (!valid()) return;
    Subject<Contact> second = e.pair.b.get()->*stream;
    second.onNext(Contact{e.pair.b, e.pair.a});
}

void PhysicsWorld::step() {
    ++steps_;
    findOverlaps(found_);

    std::vector<Event>& exits = exits_;
    std::vector<Event>& enters = enters_;
    std::vector<Event>& stays = stays_;
    exits.clear();
    enters.clear();
    stays.clear();
    // Epochs are recorded before any handler runs; a disable during delivery raises them and so
    // voids the events still waiting.
    auto event = [](const Pair& p) { return Event{p, p.a.get()->epoch_, p.b.get()->epoch_}; };
    size_t i = 0, j = 0;
    // With current_ holding A, B and found_ holding B, C, A exits, B stays and C enters.
    while (i < current_.size() || j < found_.size()) {
        if (j == found_.size() || (i < current_.size() && current_[i] < found_[j])) {
            const Pair& p = current_[i++];
            // A pair with a side that no longer takes part ends without an exit.
            if (takesPart(p.a.get()) && takesPart(p.b.get())) exits.push_back(event(p));
        } else if (i == current_.size() || found_[j] < current_[i]) {
            enters.push_back(event(found_[j++]));
        } else {
            stays.push_back(event(found_[j]));
            ++i;
            ++j;
        }
    }
    // The new state is set before any handler runs, so a handler's disable drops from it.
    current_.swap(found_);

    // All exits go out before the first enter, and all enters before the first stay.
    for (const Event& e : exits) deliver(e, &Collider::exit_);
    for (const Event& e : enters) deliver(e, &Collider::enter_);
    for (const Event& e : stays) deliver(e, &Collider::stay_);
}

}  // namespace engine
