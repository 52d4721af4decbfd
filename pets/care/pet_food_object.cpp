/*
 * Builds a food's model with one hideable piece per bite, and keeps those pieces in step with the
 * bite counter as the meal goes on.
 */
#include "pets/care/pet_food_object.h"

#include <algorithm>

#include "foundation/model_part_renderers.h"
#include "pets/pet_data.h"
#include "platform/render.h"

bool PetFoodObject::FeedFood(double now) {
    const int32_t before = item.currentStep();
    const bool finished = item.FeedFood(now);
    // Comparing the counter before and after means a contact refused by the rest time hides
    // nothing. Bites beyond the last piece still count.
    for (int32_t i = before; i < item.currentStep() && i < static_cast<int32_t>(foodSteps.size()); ++i)
        if (engine::GameObject* piece = foodSteps[static_cast<size_t>(i)].get()) piece->SetActive(false);
    return finished;
}

PetFoodObject* BuildPetFood(engine::GameObject* parent, const PetFood& food, int layer) {
    engine::GameObject* root = parent->CreateChild(food.foodName.empty() ? "Food" : food.foodName);
    root->layer = layer;
    auto* object = root->AddComponent<PetFoodObject>();
    object->item.Setup(food.bites);
    engine::Vec3 low(1e9f), high(-1e9f);
    const auto& parts = food.model.parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& part = parts[i];
        engine::GameObject* node = root->CreateChild("piece" + std::to_string(i));
        node->transform()->setLocalPosition(part.offset);
        AddPartRenderer(node, part.shape, part.size, part.color);
        // Parts past the bite count are left out: with 3 bites and 5 parts, pieces 3 and 4 stay
        // visible throughout.
        if (i < static_cast<size_t>(object->item.bites())) object->foodSteps.emplace_back(node);
        low = glm::min(low, part.offset - part.size * 0.5f);
        high = glm::max(high, part.offset + part.size * 0.5f);
    }
    // Without parts the bounds are still inverted, so they collapse to the origin and the box
    // becomes 0.13 a side.
    if (parts.empty()) low = high = engine::Vec3(0.0f);
    // A little larger than the food, so a small finger finds it.
    object->pickUpCollider = engine::AddTriggerBox(root, glm::max(high - low, engine::Vec3(0.1f)) * 1.3f);
    object->pickUpCollider->setCenter((low + high) * 0.5f);
    return object;
}
