#include "engine/physics/Collider.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
uint64_t nextColliderId = 1;
}

Collider::Collider(bool controller) : id_(nextColliderId++), controller_(controller) {
    PhysicsWorld::get().add(this);
    // Trigger streams end with the object: their subscribers are released, not left waiting.
    lifetime().onEnd([enter = enter_, stay = stay_, exit = exit_] {
        enter.onCompleted();
        stay.onCompleted();
        exit.onCompleted();
    });
}

Collider::~Collider() {
    if (ComponentList<Collider>::alive()) PhysicsWorld::get().remove(this);
}

physics::WorldShape Collider::worldShape() const {
    return shapeFor(physics::Affine::fromMat4(transform().localToWorld()));
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

void Collider::onDisable() {
    ++epoch_;
    PhysicsWorld::get().dropPairs(*this);
}

Observable<Contact> Collider::stream(const Subject<Contact>& s) {
    return Observable<Contact>([s](Observable<Contact>::OnNext next, Observable<Contact>::OnCompleted done) {
        // First served in the frame after the subscription (the engine-wide next-frame rule).
        const int64_t since = Time::frame();
        return s.subscribe(
            [since, next = std::move(next)](const Contact& c) {
                if (Time::frame() > since) next(c);
            },
            std::move(done));
    });
}

}  // namespace engine
