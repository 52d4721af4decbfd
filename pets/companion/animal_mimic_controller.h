#pragma once
// The animation controller of every pet model. Beside the runner it mirrors the character's
// actions a delay later (each frame starts a task that applies what it saw after the delay); on the
// pet screens and in the reveal other code sets its states directly.
//
// Idle mostly replays its first clip and now and then another, choosing afresh each loop; a
// celebration plays once and goes back to idle; moves start at the same point of their cycle as
// the clip they replace, so a run keeps its step into a slide.
//
// Mended faults: a state without clips plays nothing, and a celebration without one goes straight
// back to idle; a frame of no game time (the run paused) starts no delayed change, so a pause
// does not pile them up.
#include <functional>
#include <map>
#include <string>

#include "pets/companion/mimic_controller_settings.h"
#include "pets/companion/pet_animation_set.h"
#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/tasks.h"

class ActionType;
class InfiniteRunnerCharacterController;

class AnimalMimicController : public engine::Component {
public:
    const PetAnimationSet* currentAnimationSet = nullptr;
    const InfiniteRunnerCharacterController* characterController = nullptr;
    std::map<const ActionType*, PetState> actionToCharacterState;
    MimicControllerSettings mimicSettings;
    engine::AnimationPlayer* animationPlayer = nullptr;
    PetClip currentClip;
    engine::AnimationPlayback currentPlayback;
    bool firstAnimation = false;
    PetState currentState = PetState::Idle;
    /// Names the pet in traces ("companion" beside the runner, "stage" on the pet screen).
    std::string traceName = "companion";

    void Setup(const InfiniteRunnerCharacterController* player, const MimicControllerSettings& mimic);
    void ChangeState(PetState newState);
    void PlayIdle();
    void PlayCelebrate();
    engine::AnimationPlayback PlayMove(const PetClip& clip);
    /// The state the character's state asks for now; false when its action has no mapping.
    bool WantedState(PetState& wanted) const;

    void Start() override;
    void Update() override;

    /// Told of every state change (the name above and the new state); returns an id to remove it.
    static int AddStateObserver(std::function<void(const std::string&, PetState)> observer);
    static void RemoveStateObserver(int id);

private:
    engine::Task ChangeStateLater(PetState wanted);
    engine::AnimationPlayback PlayFromStart(const PetClip& clip, std::function<void()> onEnd);
};
