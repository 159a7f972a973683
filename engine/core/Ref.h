#pragma once
// Ref<T>: a generation-checked weak handle to a GameObject, Transform or Component.
//
// - A Ref to an object that has been destroyed (after the end-of-frame destroy pass) reads as
//   empty: `!ref`, `ref.get() == nullptr`.
// - `->` and `*` on an empty Ref are programming errors: they stop the program with a message
//   (in every build), never undefined behaviour.
// - Refs are cheap values (8 bytes); compare and hash them freely.
// Plain (non-object) code must hold Refs, never raw pointers, to scene objects.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* p) {
        if (p) {
            slot_ = p->handleSlot();
            generation_ = p->handleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : slot_(o.slot_), generation_(o.generation_) {}

    T* get() const { return static_cast<T*>(detail::lookupObject(slot_, generation_)); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    // The same object seen as a U (dynamic check); empty when it is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { slot_ = generation_ = 0; }

    // Handles compare by identity, also after the object died.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return slot_ == o.slot_ && generation_ == o.generation_;
    }
    bool operator==(std::nullptr_t) const { return !get(); }
    uint64_t key() const { return (static_cast<uint64_t>(slot_) << 32) | generation_; }

private:
    template <class U>
    friend class Ref;
    T* checked() const {
        T* p = get();
        if (!p) detail::emptyRefDeref(typeid(T).name());
        return p;
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Ref to an object the caller holds by reference (a component's `this`, a transform).
template <class T>
Ref<T> ref(T& obj) {
    return Ref<T>(&obj);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.key()); }
};
