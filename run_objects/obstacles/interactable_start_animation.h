#pragma once
// A set piece that plays its authored animation as the runner approaches (a log that drops onto
// the track, a tree that tips over). Its animator waits disabled until activation; the prop can
// stay hidden until then. The sound follows after a delay (when the prop lands), and the runner's
// voice reacts unless it is flying over.
#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "platform/animation.h"
#include "run_objects/obstacles/interactable_base.h"

class Interactable_StartAnimation : public InteractableBase {
public:
    engine::Animator* animator = nullptr;
    engine::GameObject* obstacleProp = nullptr;
    bool disablePropOnStart = false;
    bool playCharacterReactionSound = false;
    GameEvent* ObjectFallingCharacterSoundEvent = nullptr;
    /// Seconds of game time between activation and the sound.
    float delaySoundEffect = 0;
    /// Above 0 while the runner flies (the flying power-up's remaining share).
    FloatVariable* flyingBooster = nullptr;

protected:
    void OnCreated() override;
    void ResetValues() override;
    void InternalActivation() override;

private:
    engine::Task DelayedSound();
    bool RunnerIsFlying() const;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::GameObject> prop_;
    engine::TaskHandle soundTask_;
};
