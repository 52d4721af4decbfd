#pragma once
// A food placed on the pet screen: its model, one piece per bite hidden as the bites are taken,
// and a trigger box around it that a finger picks it up by.
#include "pets/care/pet_food_item.h"
#include "platform/physics.h"
#include "platform/scene.h"

struct PetFood;

class PetFoodObject : public engine::Component {
public:
    PetFoodItem item;
    /// One per bite, shown full at the start, hidden first to last.
    std::vector<engine::Ref<engine::GameObject>> foodSteps;
    engine::BoxCollider* pickUpCollider = nullptr;

    /// The food touches the mouth at `now`: a bite may go (its piece hidden); true once all are gone.
    bool FeedFood(double now);
};

/// Builds `food` under `parent` (at its origin, unrotated) with its pick-up box on `layer`.
PetFoodObject* BuildPetFood(engine::GameObject* parent, const PetFood& food, int layer);
