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

// A part in the units of a node `scale` times the root's, about `pivot` (in the root's units).
void AddPart(engine::GameObject* node, const ModelPart& part, const engine::Vec3& pivot, float scale) {
    auto* r = node->AddComponent<engine::PrimitiveRenderer>(ShapeOf(part.shape), part.color);
    r->offset = (part.offset - pivot) / scale;
    const engine::Vec3 size =
        part.shape == "cylinder" ? engine::Vec3(part.size.x, part.size.y * 0.5f, part.size.z) : part.size;
    r->size = size / scale;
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
    // The nodes are scaled as the rig says and their parts shrunk to match: the model looks the
    // same, while a touch zone sized in a node's units is big enough for a finger on the pet screen.
    const PetRigScale& scale = content.rigScale;
    body->transform()->setLocalScale(engine::Vec3(scale.body));
    head->transform()->setLocalScale(engine::Vec3(scale.head / scale.body));
    head->transform()->setLocalPosition(headPivot / scale.body);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (inHead(i))
            AddPart(head, parts[i], headPivot, scale.head);
        else
            AddPart(body, parts[i], engine::Vec3(0.0f), scale.body);
    }
    auto* player = root->AddComponent<engine::AnimationPlayer>();
    auto* controller = root->AddComponent<AnimalMimicController>();
    controller->animationPlayer = player;
    controller->currentAnimationSet = &content.animations;
    controller->traceName = traceName;
    return controller;
}
