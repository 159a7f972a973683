#pragma once
// Transform: an object's place in the hierarchy and its local pose (position, rotation, scale).
//
// - Writes take effect at once and reads see them; world values are computed from the parent
//   chain on every read (no stale caches).
// - Euler read-back: eulerAngles()/localEulerAngles() return the last Euler written (by code or a
//   tween) as long as that rotation has not changed since; otherwise the rotation decomposed and
//   normalised to [0, 360).
// - lossyScale is the product of the local scales up the chain (rotation ignored).
// - Re-parenting may move the object to another scene (an object belongs to its root's scene)
//   and runs onEnable/onDisable when its active-in-hierarchy state changes.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Ref<Transform> ref() { return Ref<Transform>(this); }

    // Pose.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat rotation() const;
    void setRotation(Quat q);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 deg);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 deg);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 lossyScale() const;

    // Directions in world space.
    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = kVec3Up);
    void lookAt(const Transform& target, Vec3 worldUp = kVec3Up) { lookAt(target.position(), worldUp); }

    // Matrices and conversions.
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;  // rotation only
    Vec3 transformVector(Vec3 v) const;     // rotation and scale
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 inverseTransformDirection(Vec3 d) const;

    // Hierarchy.
    Ref<Transform> parent() const { return Ref<Transform>(parent_); }
    Transform* parentPtr() const { return parent_; }
    Transform& root();
    // parent = {} makes it a root of the scene it is in. Refused (logged) when p is this
    // transform or one of its descendants.
    void setParent(Ref<Transform> p, bool worldPositionStays = true);
    // Becomes a root and keeps its world pose.
    void detach() { setParent({}, true); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Empty when i is out of range.
    Ref<Transform> child(int i) const;
    std::vector<Ref<Transform>> children() const;
    // Children by '/'-separated name path ("a/b"); first match in sibling order at each level.
    Ref<Transform> find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

    // Engine-internal: child pointers in sibling order.
    const std::vector<Transform*>& childList() const { return children_; }

private:
    friend class GameObject;
    friend class WorldImpl;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    void setParentRaw(Transform* p, int index);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f, 0.0f, 0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};

    struct EulerMemo {
        Vec3 euler;
        Quat rotation;
    };
    std::optional<EulerMemo> worldEuler_;
    std::optional<EulerMemo> localEuler_;
};

}  // namespace engine
