/*
 * Resolves the far side of a contact at the moment of each call, through its weak handle, so a
 * stored contact stays usable after that collider is gone.
 */
#include "engine/physics/Contact.h"

#include "engine/physics/Collider.h"

namespace engine {

Ref<GameObject> Contact::otherObject() const {
    Collider* c = other.get();
    return c ? c->gameObject().ref() : Ref<GameObject>();
}

const std::string& Contact::otherTag() const {
    // Static because the caller receives a reference that must outlive the call.
    static const std::string none;
    Collider* c = other.get();
    return c ? c->tag() : none;
}

bool Contact::otherCompareTag(std::string_view tag) const {
    Collider* c = other.get();
    return c && c->compareTag(tag);
}

Ref<GameObject> Contact::otherParent() const {
    auto o = otherObject();
    return o ? o->parent() : Ref<GameObject>();
}

Ref<GameObject> Contact::otherRoot() const {
    auto o = otherObject();
    return o ? o->root() : Ref<GameObject>();
}

}  // namespace engine
