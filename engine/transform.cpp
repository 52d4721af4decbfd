/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Local setters store a value and mark the whole subtree dirty, and world setters first
 * convert into the parent's space. The world matrix is rebuilt only when asked for, pulling dirty
 * ancestors up to date on the way.
 */
#include <algorithm>

#include "engine/physics_sync.h"
#include "engine/scene_runtime.h"
#include "platform/scene.h"

namespace engine {

// Visits children even when this node is already dirty, so version_ rises throughout the subtree
// on each change.
void Transform::MarkDirty() {
    worldDirty_ = true;
    ++version_;
    if (colliders_) ColliderStateChanged();
    for (auto* c : children_) c->MarkDirty();
}

void Transform::ColliderStateChanged() {
    if (colliders_ && !physicsQueueSlot_) QueuePhysicsSync(*this);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // mat4_cast expects a unit quaternion; any other length would leak scale into the matrix.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}
Vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void Transform::setLocalEulerAngles(const Vec3& degrees) {
    setLocalRotation(QuatFromEuler(degrees));
}

const Mat4& Transform::WorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: x = 1 with scale 2, no rotation
        // and position 5 lands at 7.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.0f), localScale_);
        worldCache_ = parent_ ? parent_->WorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return worldCache_;
}

Mat4 Transform::localToWorld() const {
    return WorldMatrix();
}
Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setRotation(const Quat& q) {
    // Solves parent rotation * local = q for local, the reverse of rotation().
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}
void Transform::setEulerAngles(const Vec3& degrees) {
    setRotation(QuatFromEuler(degrees));
}
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}
// Uses rotation only, so position and scale leave a direction's length alone.
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return rotation() * local;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only; among equal names the earliest in child order wins.
    for (auto* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose has to be read before parent_ changes, since these getters walk the parent
    // chain.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (parent_->owner_->scene() != owner_->scene()) owner_->MoveToScene(parent_->owner_->scene());
    }
    if (worldPositionStays) {
        // Writes the fields directly so that the single MarkDirty below covers all three.
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(wp, 1.0f)) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent of 2 gives local 3; a zero parent axis keeps the world
        // scale instead of dividing by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even when the local values are kept, because a new parent changes the world matrix.
    MarkDirty();
    owner_->PropagateActive(wasActive);
}

}  // namespace engine
