/*
 * Derives world pose by walking up the parent chain on each read, and turns world-space writes
 * back into local values through the parent's inverse. The local position, rotation and scale are
 * the stored pose. Euler memos sit beside them and count only while the rotation they were taken
 * with still matches, so rotation writers need not clear them. Changes of parent or sibling order
 * go through WorldImpl, which also keeps scene root lists and active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/WorldImpl.h"

namespace engine {
namespace {
// Scaling the rotation's columns gives translate * rotate * scale, so scale acts first, along the
// local axes. With no rotation, p = (5,0,0) and s = (2,1,1), the local point (1,0,0) lands on
// (7,0,0).
Mat4 trs(Vec3 p, Quat r, Vec3 s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}
// A zero divisor gives 0 on that axis instead of infinity or NaN: (6,4,1) / (2,0,1) = (3,0,1).
Vec3 safeDiv(Vec3 a, Vec3 b) {
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}
}  // namespace

Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalising
    // keeps rounding from building up over repeated writes.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
}

Vec3 Transform::eulerAngles() const {
    const Quat r = rotation();
    if (worldEuler_ && sameRotation(worldEuler_->rotation, r)) return worldEuler_->euler;
    // Without a parent, local and world rotation are the same, so the other memo can answer too.
    if (!parent_ && localEuler_ && sameRotation(localEuler_->rotation, r)) return localEuler_->euler;
    return toEuler(r);
}

void Transform::setEulerAngles(Vec3 deg) {
    setRotation(fromEuler(deg));
    // The memo keeps the rotation as read back through the parent, because that is what
    // eulerAngles() compares with. If the parent turns later, the match fails and the angles are
    // decomposed afresh.
    worldEuler_ = EulerMemo{deg, rotation()};
}

Vec3 Transform::localEulerAngles() const {
    if (localEuler_ && sameRotation(localEuler_->rotation, localRotation_)) return localEuler_->euler;
    if (!parent_ && worldEuler_ && sameRotation(worldEuler_->rotation, localRotation_))
        return worldEuler_->euler;
    return toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(Vec3 deg) {
    localRotation_ = fromEuler(deg);
    localEuler_ = EulerMemo{deg, localRotation_};
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const {
    return rotation() * kVec3Forward;
}
Vec3 Transform::right() const {
    return rotation() * kVec3Right;
}
Vec3 Transform::up() const {
    return rotation() * kVec3Up;
}

// The delta is in world units in both spaces; Self only turns it by the rotation. Under a parent
// scaled by 2, a step of 1 changes the local position by 0.5.
void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::World)
        setPosition(position() + delta);
    else
        setPosition(position() + rotation() * delta);
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    const Quat r = fromEuler(eulerDeg);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * r);
    else
        setRotation(glm::normalize(r * rotation()));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(d) < 1e-9f) return;
    setRotation(lookRotation(d, worldUp));
}

Mat4 Transform::localToWorld() const {
    const Mat4 local = trs(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorld() * Vec4(p, 1.0f));
}
Vec3 Transform::transformDirection(Vec3 d) const {
    return rotation() * d;
}
Vec3 Transform::transformVector(Vec3 v) const {
    return Vec3(localToWorld() * Vec4(v, 0.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Only links: the caller must already have taken this transform out of its old parent or root
// list. A negative or too large index appends.
void Transform::setParentRaw(Transform* p, int index) {
    parent_ = p;
    auto& v = p->children_;
    const size_t at = index < 0 ? v.size() : std::min<size_t>(static_cast<size_t>(index), v.size());
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::setParent(Ref<Transform> p, bool worldPositionStays) {
    Transform* np = p.get();
    if (np == parent_) return;
    // World values must be read before the move, while the old parent chain still defines them.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    const Vec3 euler = eulerAngles();
    const bool hadEuler = worldEuler_.has_value() || localEuler_.has_value();
    Transform* before = parent_;
    WorldImpl::get().reparent(this, np, -1);
    if (parent_ == before) return;  // refused
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // Undoes the new parent's scale per axis: a world scale of 6 under a parent scale of 2
        // becomes 3.
        localScale_ = parent_ ? safeDiv(scale, parent_->lossyScale()) : scale;
        if (hadEuler) worldEuler_ = EulerMemo{euler, rotation()};
    }
}

int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    const auto& roots = owner_->scene().rootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == owner_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (index < 0) index = 0;
    // The object is taken out before it is inserted, so the index counts the remaining siblings:
    // moving A to 1 in [A, B, C] gives [B, A, C].
    WorldImpl::get().reparent(this, parent_, index);
}

Ref<Transform> Transform::child(int i) const {
    if (i < 0 || i >= childCount()) return {};
    return Ref<Transform>(children_[static_cast<size_t>(i)]);
}

std::vector<Ref<Transform>> Transform::children() const {
    return {children_.begin(), children_.end()};
}

// Follows only the first match at each level and does not backtrack: if two children are named "a"
// and only the second has "b", "a/b" finds nothing. An empty path gives an empty Ref, and a
// trailing slash is ignored.
Ref<Transform> Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == name) {
                next = c;
                break;
            }
        if (!next) return {};
        cur = next;
    }
    return cur == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(cur));
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
