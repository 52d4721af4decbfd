#pragma once
// The touch zones of a pet shown on the pet screen: finger-sized trigger boxes on every node
// named after one of its petting parts, and a small feed sphere on its "body" where food is taken.
// Only one kind is on at a time: the boxes while the pet is stroked, the sphere while a food is
// held. Also the strokes counted on its parts.
#include <string>
#include <vector>

#include "pets/care/pet_strokes.h"
#include "platform/physics.h"
#include "platform/scene.h"

struct PetDataVariations;

class PetInteractionZones : public engine::Component {
public:
    /// In the node's own units: the pet model's node scales make them finger-sized.
    static constexpr float colliderSize = 0.075f;
    static constexpr float feedColliderRadius = 0.01f;

    std::vector<std::string> boneNames;
    PetStrokes strokes;
    std::vector<engine::BoxCollider*> touchColliders;
    engine::SphereCollider* foodCollider = nullptr;

    /// Builds the zones on this pet model (this component's object is its root) on `layer`. Starts
    /// with the touch boxes on.
    void AssignRig(const PetDataVariations& pet, int layer);
    /// A food is held: touch boxes off and the feed sphere on; false: back to touch.
    void SetFoodMode(bool food);
    bool IsFoodCollider(const engine::Collider* collider) const {
        return collider && collider == foodCollider;
    }

    /// Parts untouched for a second are forgotten.
    void Update() override;
};
