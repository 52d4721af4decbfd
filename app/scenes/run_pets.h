#pragma once
// The run's pets: the pet meter and its carrier, the meter on the in-run screen and the outfit
// trial's run counter. The run scene wires them to its events.
#include "platform/scene.h"

class PetCollectionManager;
class RunnerContent;
class RunnerPetManager;
struct RunnerParts;
class PetUITokenBar;
class TrialManager;
class TrackSystem;
class UIGameplayScreen;
struct PetTokenTemplate;

struct RunPets {
    PetCollectionManager* manager = nullptr;
    TrialManager* trial = nullptr;
    /// The runner pet beside the character.
    RunnerPetManager* companion = nullptr;
    /// The meter on the in-run screen while that screen is up.
    engine::Ref<PetUITokenBar> meter;

    /// Puts the meter on a newly opened in-run screen (its template's "petMeter" elements).
    void AttachMeter(UIGameplayScreen& screen);
    /// Shows the tokens and cost as they are now.
    void RefreshMeter();
};

/// The pet pieces on `holder`, placing carriers on `track`'s segments.
RunPets AddRunPets(engine::GameObject* holder, TrackSystem& track);

/// The companion on its own object of `scene`, beside `runner`'s character; returns that object.
engine::GameObject* AddRunCompanion(engine::Scene& scene, RunPets& pets, const RunnerParts& runner,
                                    const RunnerContent& actions);

/// The look of a pet-trail token placed on the track.
const PetTokenTemplate& PetTokenLook();
