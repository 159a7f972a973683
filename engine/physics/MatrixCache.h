#pragma once
// Engine-internal: local-to-world transforms, each ancestor computed once while the cache lives
// (siblings such as a field's blocks share their parents' work). clear() whenever transforms may
// have moved; it keeps the storage, so a step allocates nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/WorldShape.h"

namespace engine::physics {

class MatrixCache {
public:
    void clear() {
        if (++generation_ == 0) {
            slots_.assign(slots_.size(), Slot{});
            generation_ = 1;
        }
        used_ = 0;
    }

    // Only the ancestors are remembered: a collider's own object is seldom another's parent.
    Affine localToWorld(const Transform& t) {
        const Affine local = Affine::trs(t.localPosition(), t.localRotation(), t.localScale());
        const Transform* p = t.parentPtr();
        return p ? ancestor(*p) * local : local;
    }

private:
    const Affine& ancestor(const Transform& t) {
        if (Slot* s = find(&t); s->generation == generation_) return s->m;
        Affine m = localToWorld(t);
        if (2 * (used_ + 1) > slots_.size()) grow();
        Slot* s = find(&t);
        *s = {&t, generation_, m};
        ++used_;
        return s->m;
    }
    struct Slot {
        const Transform* t = nullptr;
        uint32_t generation = 0;
        Affine m;
    };
    // The slot holding t, or the free slot where it goes (open addressing, linear probing).
    Slot* find(const Transform* t) {
        if (slots_.empty()) grow();
        const size_t mask = slots_.size() - 1;
        size_t i = (std::hash<const Transform*>{}(t)*0x9E3779B97F4A7C15ull >> 32) & mask;
        while (slots_[i].generation == generation_ && slots_[i].t != t) i = (i + 1) & mask;
        return &slots_[i];
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        for (const Slot& s : old)
            if (s.generation == generation_) *find(s.t) = s;
    }

    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
    size_t used_ = 0;
};

}  // namespace engine::physics
