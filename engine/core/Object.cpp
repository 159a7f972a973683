/*
 * Maintains the handle table behind Ref<T>: constructing an Object claims a slot, destroying it
 * frees the slot and raises its generation. A lookup succeeds only if slot and generation both
 * match, so reusing a slot does not revive old handles.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};
// Never destroyed: objects still alive at exit are torn down after other statics.
Table& table() {
    static Table* t = new Table;
    return *t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot_].ptr = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[slot_];
    s.ptr = nullptr;
    // A handle to slot 4, generation 1, stops matching here because the slot moves to 2, even
    // before another object takes it.
    if (++s.generation == 0) s.generation = 1;  // 0 is the empty handle's generation
    t.free.push_back(slot_);
    --t.live;
}

namespace detail {
Object* lookupObject(uint32_t slot, uint32_t generation) {
    const Table& t = table();
    if (generation == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    // A free slot already carries its next generation, but its pointer is null, so a match there
    // still yields nullptr.
    return s.generation == generation ? s.ptr : nullptr;
}

size_t liveObjectCount() {
    return table().live;
}

void emptyRefDeref(const char* type) {
    std::fprintf(stderr, "engine: dereferenced an empty Ref<%s> (object destroyed or never set)\n", type);
    std::abort();
}
}  // namespace detail

}  // namespace engine
