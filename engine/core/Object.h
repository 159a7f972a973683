#pragma once
// Base of everything a Ref<T> can point at (GameObject, Transform, Component). Each object holds
// one slot in a process-wide handle table; the slot's generation changes when the object dies,
// so stale handles read as empty instead of dangling.
#include <cstddef>
#include <cstdint>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

protected:
    Object();
    ~Object();

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
// nullptr when the slot no longer holds the object of that generation.
Object* lookupObject(uint32_t slot, uint32_t generation);
size_t liveObjectCount();
[[noreturn]] void emptyRefDeref(const char* type);
}  // namespace detail

}  // namespace engine
