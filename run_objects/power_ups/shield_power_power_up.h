#pragma once
// Absorbs one hard hit: the lives rule ignores hits while the avoid-collision switch is on; the
// shield then clears the area, moves the runner onto ground ahead and ends shortly after.
//
// Bindings: OnCharacterHardHitEvent <- the runner's hard hit (after the lives rule);
// RunnerLeftTrack <- the same hit when the runner fell off the track (before the lives rule);
// FlyingAreaClear <- the flying power-up's area-clear event.
#include "run_objects/power_ups/base_power_up.h"

class GameEvent;
class BoolVariable;

class ShieldPowerPowerUp : public BasePowerUp {
public:
    /// How far ahead the search for ground goes before giving up.
    static constexpr float kSafeGroundSearch = 60;
    static constexpr float kSafeGroundStep = 5;

    BoolVariable* _avoidCollision = nullptr;
    engine::Ref<engine::GameObject> characterTransform;
    GameEvent* shieldUsed = nullptr;
    GameEvent* flashScreen = nullptr;
    engine::LayerMask groundLayerMask = 0;

    void Setup() override;
    void Activate() override;
    void DeActivate() override;

    void OnCharacterHardHitEvent();
    /// The runner fell off the track: there is no ground to put it back on, so the shield ends at
    /// once and the hit that reported the fall costs the life (call it before the lives rule).
    void RunnerLeftTrack();
    void ClearAllInArea();
    void FlyingAreaClear();
    /// Places the runner on the first ground found ahead; false (runner left alone) when none.
    bool MoveForwardToSafeGround();

protected:
    void RestoreSharedVariables() override;

private:
    engine::Task DeActivateSoon();
};
