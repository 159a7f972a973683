#pragma once
// Engine-internal: the registry of colliders, the fixed-step accumulator and the pair state that
// trigger events are diffed against.
#include <cstdint>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MatrixCache.h"

namespace engine {

class PhysicsWorld {
public:
    static PhysicsWorld& get();

    void add(Collider* c) { colliders_.add(c); }
    void remove(Collider* c);
    // Forgets every pair of `c` without events (it stopped taking part).
    void dropPairs(Collider& c);
    const std::vector<Collider*>& colliders() const { return colliders_.all(); }
    // Scratch for one controller move: cleared, never reallocated.
    physics::MatrixCache& moveMatrices() {
        moveMatrices_.clear();
        return moveMatrices_;
    }

    void runFrame();
    void step();
    uint64_t stepCount() const { return steps_; }

private:
    PhysicsWorld() = default;
    struct Pair {
        uint64_t lo, hi;     // collider ids
        Ref<Collider> a, b;  // a has the lower id
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool sameKey(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Event {
        Pair pair;
        uint32_t epochA, epochB;
    };
    struct Entry {
        Collider* c;
        const GameObject* object;
        uint64_t id;
        bool trigger, moving, controller;
        physics::Aabb box;
        physics::WorldShape shape;
    };
    void findOverlaps(std::vector<Pair>& out);
    static bool takesPart(const Collider* c) { return c && c->hasVolume() && c->isActiveAndEnabled(); }
    static bool mayPair(const Entry& a, const Entry& b);
    static void deliver(const Event& e, Subject<Contact> Collider::*stream);

    ComponentList<Collider> colliders_;
    std::vector<Pair> current_;  // sorted
    double accumulator_ = 0;
    int64_t lastFrame_ = -1;
    uint64_t steps_ = 0;
    bool hooked_ = false;
    // Scratch, reused across steps.
    std::vector<Entry> entries_;
    std::vector<Collider*> sweep_;  // taking part, in the sweep order of the last step
    // What the sweep reads for every candidate, packed apart from the shapes.
    struct SweepItem {
        float key;  // min on the sweep axis
        uint32_t entry;
        physics::Aabb box;
        uint8_t flags;
        bool operator<(const SweepItem& o) const { return key != o.key ? key < o.key : entry < o.entry; }
    };
    std::vector<SweepItem> order_;
    std::vector<Pair> found_;
    std::vector<Event> exits_, enters_, stays_;
    physics::MatrixCache matrices_, moveMatrices_;
    friend class Collider;
};

}  // namespace engine
