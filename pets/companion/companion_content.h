#pragma once
// content/pets/companion.json: how the companion follows (offset and delay), which of the
// runner's actions it mirrors as which state, the clips of every pet state, and each pet's rig
// (which parts of its model make up the "head" node; the rest is the "body" node), and the scale of
// those nodes. A clip's scale keys are relative to the node's rig scale.
//
// Every state needs at least one clip and Idle two; a missing or empty state is a problem (at run
// time such a state plays nothing, and a celebration without a clip goes straight back to idle).
#include <map>
#include <string>
#include <vector>

#include "foundation/content_reader.h"
#include "pets/companion/mimic_controller_settings.h"
#include "pets/companion/pet_animation_set.h"

class AllPetData;

/// The scale of a pet model's nodes, each relative to the model's root: the node's own units are
/// that many of the root's. The parts are built smaller by the same share, so the model looks the
/// same, while anything sized in a node's units (touch zones laid on the nodes) grows with it.
struct PetRigScale {
    float body = 1;
    float head = 1;
};

/// The model parts of one pet that hang on its "head" node, by index in the model's part list.
struct PetRig {
    int32_t petID = 0;
    std::vector<int32_t> head;
};

class CompanionContent {
public:
    static constexpr const char* kPath = "pets/companion.json";

    MimicControllerSettings mimic;
    /// The runner's action names ("Jump", "Slide", "MoveLeft", "MoveRight") to a pet state.
    std::map<std::string, PetState> actionToCharacterState;
    PetAnimationSet animations;
    PetRigScale rigScale;
    std::vector<PetRig> rigs;

    /// The pet's rig, or null.
    const PetRig* RigOf(int32_t petID) const;

    /// Reads the file; `pets` (when given) is checked against the rigs. False when any problem
    /// was noted.
    bool Load(ContentProblems& problems, const AllPetData* pets);
    bool Read(const engine::Json& document, ContentProblems& problems, const AllPetData* pets);

private:
    void ReadAll(ContentFile& file, const AllPetData* pets);
};

/// The game's companion content, loaded on first use (problems logged).
const CompanionContent& StaticCompanionContent();
