#include "pets/companion/pet_model.h"

#include <algorithm>

#include "pets/companion/animal_mimic_controller.h"
#include "pets/companion/companion_content.h"
#include "pets/pet_data.h"
#include "platform/render.h"

namespace {
engine::Shape ShapeOf(const std::string& shape) {
    if (shape == "sphere") return engine::Shape::Sphere;
    if (shape == "cylinder") return engine::Shape::Cylinder;
    return engine::Shape::Box;
}

void AddPart(engine::GameObject* node, const ModelPart& part, const engine::Vec3& pivot) {
    auto* r = node->AddComponent<engine::PrimitiveRenderer>(ShapeOf(part.shape), part.color);
    r->offset = part.offset - pivot;
    r->size =
        part.shape == "cylinder" ? engine::Vec3(part.size.x, part.size.y * 0.5f, part.size.z) : part.size;
}
}  // namespace

AnimalMimicController* BuildPetModel(engine::GameObject* parent, const PetDataVariations& pet,
                                     const CompanionContent& content, const std::string& traceName) {
    auto* root = parent->CreateChild("Pet" + std::to_string(pet.petID));
    auto* body = root->CreateChild("body");
    auto* head = body->CreateChild("head");
    const PetRig* rig = content.RigOf(pet.petID);
    const auto& parts = pet.petPrefabAsset.parts;
    auto inHead = [rig](size_t i) {
        return rig &&
               std::find(rig->head.begin(), rig->head.end(), static_cast<int32_t>(i)) != rig->head.end();
    };
    // The head turns about the middle of its parts.
    engine::Vec3 headPivot{0.0f};
    int headParts = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (inHead(i)) {
            headPivot += parts[i].offset;
            ++headParts;
        }
    if (headParts > 0) headPivot /= static_cast<float>(headParts);
    head->transform()->setLocalPosition(headPivot);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (inHead(i))
            AddPart(head, parts[i], headPivot);
        else
            AddPart(body, parts[i], engine::Vec3(0.0f));
    }
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    auto* controller = root->AddComponent<AnimalMimicController>();
    controller->animationPlayer = player;
    controller->currentAnimationSet = &content.animations;
    controller->traceName = traceName;
    return controller;
}
