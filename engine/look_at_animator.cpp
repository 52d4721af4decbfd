// The look-at animator: a turn added to one node's posed rotation, eased towards a target.
#include <algorithm>
#include <cmath>

#include "engine/transform_path.h"
#include "platform/animation.h"
#include "platform/time.h"

namespace engine {
namespace {

bool Same(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

}  // namespace

Transform* LookAtAnimator::Node() {
    if (!node_) {
        Transform* t = FindPath(transform(), nodePath);
        if (t) node_ = Ref<GameObject>(t->gameObject());
        haveWritten_ = false;
    }
    return node_ ? node_->transform() : nullptr;
}

void LookAtAnimator::LookAt(Ref<GameObject> target) {
    target_ = target;
}

void LookAtAnimator::LateUpdate() {
    Transform* node = Node();
    if (!node) return;
    // The clips write the pose each frame they play; a pose left alone (a clip that ended) is
    // still the one we turned last frame, so the turn is added to the remembered pose.
    const Quat current = node->localRotation();
    if (!haveWritten_ || !Same(current, written_)) posed_ = current;

    Quat wanted{1, 0, 0, 0};
    if (GameObject* target = target_.get()) {
        const Quat parentWorld = node->parent() ? node->parent()->rotation() : Quat{1, 0, 0, 0};
        const Quat posedWorld = parentWorld * posed_;
        const Vec3 to = target->transform()->position() - node->position();
        if (glm::length(to) > 1e-5f) {
            // The turn in the node's own frame, from its front to the target.
            const Vec3 local = glm::normalize(glm::inverse(posedWorld) * to);
            Quat full = glm::rotation(kForward, local);
            const float angle = glm::degrees(glm::angle(full));
            if (angle > maxAngle && angle > 1e-3f)
                full = glm::slerp(Quat{1, 0, 0, 0}, full, maxAngle / angle);
            wanted = full;
        }
    }
    const float frames = Time::deltaTime() * 60.0f;
    if (frames > 0) {
        if (smoothing) {
            const float share = 1.0f - std::pow(1.0f - std::clamp(rotationSpeed, 0.0f, 1.0f), frames);
            turn_ = glm::slerp(turn_, wanted, share);
        } else {
            const float left = glm::degrees(glm::angle(glm::inverse(turn_) * wanted));
            const float step = rotationSpeed * frames;
            turn_ = left <= step || left < 1e-4f ? wanted : glm::slerp(turn_, wanted, step / left);
        }
    }
    written_ = posed_ * turn_;
    node->setLocalRotation(written_);
    haveWritten_ = true;
}

void LookAtAnimator::OnDisable() {
    // The node goes back to its pose.
    if (Transform* node = node_ ? node_->transform() : nullptr)
        if (haveWritten_ && Same(node->localRotation(), written_)) node->setLocalRotation(posed_);
    turn_ = Quat{1, 0, 0, 0};
    haveWritten_ = false;
}

}  // namespace engine
