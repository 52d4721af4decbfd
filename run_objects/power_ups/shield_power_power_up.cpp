/*
 * Drives a shared avoid-collision switch that is on while the shield runs. A hard hit taken with
 * the switch on reports the shield as used, moves the runner forward to ground, destroys what is
 * around and schedules the end. Leaving the track ends the shield directly, with none of those
 * steps.
 */
#include "run_objects/power_ups/shield_power_power_up.h"

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"

namespace {
void RaiseIfSet(GameEvent* e) {
    if (e) e->Raise();
}
}  // namespace

void ShieldPowerPowerUp::Setup() {
    BasePowerUp::Setup();
    if (_avoidCollision) _avoidCollision->SetRuntimeValue(false);
}

void ShieldPowerPowerUp::Activate() {
    if (!IsActive && _avoidCollision) _avoidCollision->SetRuntimeValue(true);
    BasePowerUp::Activate();
}

void ShieldPowerPowerUp::DeActivate() {
    BasePowerUp::DeActivate();
    CleanUp();
    if (_avoidCollision) _avoidCollision->SetRuntimeValue(false);
}

void ShieldPowerPowerUp::RestoreSharedVariables() {
    BasePowerUp::RestoreSharedVariables();
    if (_avoidCollision) _avoidCollision->SetRuntimeValue(false);
}

void ShieldPowerPowerUp::OnCharacterHardHitEvent() {
    // The switch, not IsActive, decides whether this hit was absorbed.
    if (!_avoidCollision || !_avoidCollision->RuntimeValue()) return;
    RaiseIfSet(shieldUsed);
    ClearAllInArea();
    tasks().Start(DeActivateSoon());
}

void ShieldPowerPowerUp::RunnerLeftTrack() {
    if (IsActive) DeActivate();
}

engine::Task ShieldPowerPowerUp::DeActivateSoon() {
    // The switch stays on for this short wait, so further hits just after the first are still
    // covered.
    co_await engine::WaitSeconds(0.1);
    DeActivate();
}

void ShieldPowerPowerUp::ClearAllInArea() {
    RaiseIfSet(flashScreen);
    MoveForwardToSafeGround();
    // Read after the move, so that clearing centres on the runner's new place; height is flattened
    // to 0.
    const engine::Vec3 p = transform()->position();
    DestroyAllAround({p.x, 0, p.z});
}

void ShieldPowerPowerUp::FlyingAreaClear() {
    RaiseIfSet(flashScreen);
    const engine::Vec3 p = transform()->position();
    DestroyAllAround({p.x, 0, p.z});
}

bool ShieldPowerPowerUp::MoveForwardToSafeGround() {
    engine::GameObject* runner = characterTransform.get();
    if (!runner) return false;
    const engine::Vec3 start = runner->transform()->position();
    // Tries 0, 5, 10 and so on up to 60 ahead, so ground directly below wins and the runner keeps
    // its place.
    for (float ahead = 0; ahead <= kSafeGroundSearch; ahead += kSafeGroundStep) {
        const engine::Vec3 point(start.x, 0, start.z + ahead);
        engine::RaycastHit hit;
        // The ray starts 5 above track height and reaches 5 below it.
        if (engine::Physics::Raycast(point + engine::Vec3(0, 5, 0), engine::Vec3(0, -1, 0), hit, 10,
                                     groundLayerMask)) {
            runner->transform()->setPosition({hit.point.x, 0, hit.point.z});
            return true;
        }
    }
    return false;
}
