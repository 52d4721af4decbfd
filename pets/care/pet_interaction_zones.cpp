/*
 * Walks a pet model's nodes once to attach its trigger volumes, then switches between the petting
 * boxes and the feed sphere.
 */
#include "pets/care/pet_interaction_zones.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "pets/pet_data.h"
#include "platform/time.h"

namespace {
std::string Lower(std::string s) {
    // Going through unsigned char matters because tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void Walk(engine::Transform* t, const std::function<void(engine::GameObject*)>& visit) {
    visit(t->gameObject());
    for (engine::Transform* child : t->children()) Walk(child, visit);
}
}  // namespace

void PetInteractionZones::AssignRig(const PetDataVariations& pet, int layer) {
    boneNames = pet.pettingBoneNames;

    engine::GameObject* root = gameObject();
    std::vector<std::string> bones;
    // An empty name would be found inside every node's name and put a box on the whole model, so
    // it is dropped.
    for (const std::string& bone : boneNames)
        if (!bone.empty()) bones.push_back(Lower(bone));
    engine::GameObject* feedNode = nullptr;
    Walk(root->transform(), [&](engine::GameObject* node) {
        const std::string name = Lower(node->name());
        // Parents are visited before their children, so the outermost match wins. This test is
        // exact and case-sensitive, while the part names below match anywhere in a name, in either
        // case.
        if (!feedNode && (node->name() == "body" || node->name() == "Cog_jnt")) feedNode = node;
        for (const std::string& bone : bones)
            if (name.find(bone) != std::string::npos) {
                node->layer = layer;
                touchColliders.push_back(engine::AddTriggerBox(node, engine::Vec3(colliderSize)));
            }
    });
    // A model with neither node is fed at its root.
    if (!feedNode) feedNode = root;
    feedNode->layer = layer;
    foodCollider = engine::AddTriggerSphere(feedNode, feedColliderRadius);
    SetFoodMode(false);
}

void PetInteractionZones::SetFoodMode(bool food) {
    for (engine::BoxCollider* box : touchColliders) box->setEnabled(!food);
    if (foodCollider) foodCollider->setEnabled(food);
}

void PetInteractionZones::Update() {
    strokes.Advance(engine::Time::deltaTime());
}
