#pragma once
// Collider: a shape on an object, for trigger events and as an obstacle for character
// controllers. There are no rigid-body dynamics.
//
// - Flags: `isTrigger`, `kinematic` (it moves without a controller: blocks, carried things,
//   machine parts), `navSource` (baked into the navigation mesh); `enabled` is the component's.
// - World shapes follow the transform at each fixed step, rotation and scale included.
// - A pair gets events when at least one side is a trigger and at least one is moving (a
//   character controller or a kinematic collider). A controller never pairs with colliders in
//   its own object's subtree.
// - Events: enter when a pair starts to overlap (touching counts), stay at every later step in
//   which it still overlaps, exit when it stops. Disabling the collider, or deactivating or
//   destroying its object, drops its pairs with no exit; enabled again while overlapping, it
//   gets a new enter at the next step. A subscription is first served in the frame after it was
//   made; it ends with the collider's object.
// - The other side of a contact carries its object's tag (tag()).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/physics/WorldShape.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    // Creation order over all colliders, never reused.
    uint64_t id() const { return id_; }

    bool isTrigger = false;
    bool kinematic = false;
    bool navSource = false;

    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }

    // A controller's capsule, or kinematic.
    bool moving() const { return controller_ || kinematic; }
    bool isController() const { return controller_; }
    // Takes part in trigger events and blocking (mesh colliders only feed the navigation mesh).
    virtual bool hasVolume() const { return true; }

    Observable<Contact> onTriggerEnter() const { return stream(enter_); }
    Observable<Contact> onTriggerStay() const { return stream(stay_); }
    Observable<Contact> onTriggerExit() const { return stream(exit_); }

    // The world shape from the transform as it is now.
    physics::WorldShape worldShape() const;
    physics::Aabb worldBounds() const { return worldShape().bounds(); }
    // The world shape for the object's local-to-world transform `m`.
    virtual physics::WorldShape shapeFor(const physics::Affine& m) const = 0;

protected:
    explicit Collider(bool controller = false);
    void onDisable() override;

private:
    friend class PhysicsWorld;
    static Observable<Contact> stream(const Subject<Contact>& s);

    uint64_t id_;
    uint32_t epoch_ = 0;  // bumped whenever it stops taking part, to void pending events
    bool inSweep_ = false;
    bool controller_;
    Subject<Contact> enter_, stay_, exit_;
};

}  // namespace engine
