#pragma once
// A pet's model as the game shows it: a root (placed by whoever shows the pet) with a "body"
// node holding the model's parts and, under it, a "head" node holding the parts its rig names,
// pivoting at their middle. The root carries the pet's animation controller and its
// clip player, whose clips move "body" and "body/head".
#include <string>

#include "platform/scene.h"

class AnimalMimicController;
class CompanionContent;
struct PetDataVariations;

/// Builds the pet under `parent` (at its origin) and returns its controller; the model's root is
/// the controller's object. `traceName` names it in traces.
AnimalMimicController* BuildPetModel(engine::GameObject* parent, const PetDataVariations& pet,
                                     const CompanionContent& content, const std::string& traceName);
