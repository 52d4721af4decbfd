/*
 * Runs a power-up from pick-up to end. Activate shows the effects, starts the sound and sets the
 * timer to 0; Step adds each frame's share of the duration, publishes what is left and calls
 * DeActivate once the whole has passed. DeActivate does not hide the active effect, so a subclass
 * calls CleanUp when its own ending is done. A power-up destroyed while running takes the shorter
 * path through RestoreSharedVariables.
 */
#include "run_objects/power_ups/base_power_up.h"

#include <span>

#include "foundation/game_event.h"
#include "platform/time.h"
#include "run_objects/power_ups/area_clearing.h"

namespace {

// The transform itself is tested before its children, so when names repeat the first in
// depth-first order wins; null when none matches.
engine::Transform* FindDepthFirst(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name() == name) return t;
    for (auto* child : t->children())
        if (auto* found = FindDepthFirst(child, name)) return found;
    return nullptr;
}

engine::GameObject* CreateEffect(const engine::GameObject* prefab, engine::Transform* parent) {
    engine::GameObject* effect = engine::Instantiate(prefab, parent);
    effect->transform()->setLocalScale(engine::Vec3(1.0f));
    effect->SetActive(true);
    return effect;
}

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (auto* obj = ref.get()) obj->SetActive(active);
}

}  // namespace

void BasePowerUp::Awake() {
    if (_usagePercent) _usagePercent->RuntimeValue = 0;
}

void BasePowerUp::Update() {
    Step(engine::Time::deltaTime());
}

void BasePowerUp::OnDestroy() {
    // The scene is going away: no new tasks or effects, only leave the shared state clean.
    if (IsActive) RestoreSharedVariables();
    StopSound();
}

void BasePowerUp::Setup() {
    IsActive = false;
}

// Step reads this afresh, so a bonus that changes mid-run alters the pace of the time left, not
// the fraction already used.
float BasePowerUp::totalPowerupDuration() const {
    return basePowerUpDuration + (bonusPowerupDuation ? bonusPowerupDuation->RuntimeValue : 0.0f);
}

void BasePowerUp::Activate() {
    if (powerUpStarted) powerUpStarted->Raise();
    if (currentActiveParticle) {
        SetActiveIfAlive(currentActiveParticle, true);
    } else if (activeParticlePrefab) {
        engine::Transform* bone = nullptr;
        if (auto* model = _modelBuilder.get()) bone = FindDepthFirst(model->transform(), boneName);
        currentActiveParticle = CreateEffect(activeParticlePrefab, bone);
        pickupSound.Play();
    }
    if (currentOnHitParticle) {
        SetActiveIfAlive(currentOnHitParticle, true);
    } else if (onHitParticlePrefab) {
        currentOnHitParticle = CreateEffect(onHitParticlePrefab, transform());
    }
    // A second pick-up while running must not leave the first loop playing for ever.
    StopSound();
    stopPowerupSound = soundPlayer.Play();
    StopWarningFlash();
    IsActive = true;
    _timer = 0;
    // Full at once, so the timer display does not read 0 and hide itself in this frame.
    if (_usagePercent) _usagePercent->RuntimeValue = 1;
}

void BasePowerUp::Step(float deltaTime) {
    if (!IsActive || _isPaused) return;
    const float total = totalPowerupDuration();
    // The timer is a fraction of the duration, not seconds: with a total of 10 s, a frame of 0.02
    // s adds 0.002. A total of zero or less jumps to 2, past the limit of 1, so the power-up ends
    // in this same step.
    _timer = total > 0 ? _timer + deltaTime / total : 2.0f;
    if (_usagePercent) _usagePercent->RuntimeValue = 1 - _timer;
    // visualEnding lets a run start one flash task only; with a total of 10 s it starts just after
    // 7 s.
    if (showsVisualEnding && !visualEnding && _timer > kVisualEndingAt) {
        visualEnding = true;
        flashTask_ = tasks().Start(WarningFlash());
    }
    if (_timer > 1) DeActivate();
}

void BasePowerUp::DeActivate() {
    // Raised while IsActive is still true, and skipped when the power-up was not running, so a
    // repeated call sends no second end event.
    if (IsActive && powerUpEnded) powerUpEnded->Raise();
    if (_usagePercent) _usagePercent->RuntimeValue = 0;
    IsActive = false;
    StopSound();
    // Comes after IsActive is cleared, or stopping the flash would switch the effect back on.
    StopWarningFlash();
}

void BasePowerUp::CleanUp() {
    SetActiveIfAlive(currentActiveParticle, false);
}

// A subclass with its own shared switch extends this. Unlike DeActivate it raises no event, so no
// listener runs while the scene goes away.
void BasePowerUp::RestoreSharedVariables() {
    if (_usagePercent) _usagePercent->RuntimeValue = 0;
    IsActive = false;
}

void BasePowerUp::StopSound() {
    if (stopPowerupSound) {
        // Moved out and cleared before the call, so the function runs once even if it leads back
        // here.
        auto stop = std::move(stopPowerupSound);
        stopPowerupSound = nullptr;
        stop();
    }
}

void BasePowerUp::StopWarningFlash() {
    if (flashTask_) {
        tasks().Stop(flashTask_);
        flashTask_ = {};
        // The flash may have stopped while hidden.
        if (IsActive) SetActiveIfAlive(currentActiveParticle, true);
    }
    visualEnding = false;
}

// Hides and shows the effect for 0.075 s each, roughly six blinks a second. It checks IsActive
// just after hiding, so a flash that outlives the power-up leaves the effect off.
engine::Task BasePowerUp::WarningFlash() {
    while (true) {
        SetActiveIfAlive(currentActiveParticle, false);
        if (!IsActive) co_return;
        co_await engine::WaitSeconds(0.075);
        SetActiveIfAlive(currentActiveParticle, true);
        co_await engine::WaitSeconds(0.075);
        co_await engine::NextFrame();
    }
}

// Switches things off rather than destroying them. The box is turned with this object, reaches 30
// to each side along its x and z, and spans from 9 below startPos to 11 above. The three queries
// share one buffer, so each result must be used up before the next query.
void BasePowerUp::DestroyAllAround(const engine::Vec3& startPos) {
    const engine::Vec3 centre = startPos + engine::Vec3(0, 1, 0);
    const engine::Vec3 halfExtents(30, 10, 30);
    const engine::Quat rotation = transform()->rotation();
    std::span<engine::Collider*> buffer(area_);

    int n = engine::Physics::OverlapBox(centre, halfExtents, buffer, rotation, portalLayerMask);
    for (int i = 0; i < n; ++i)
        if (auto* portal =
                area_[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<PortalDisabler>())
            portal->DisablePortal();

    n = engine::Physics::OverlapBox(centre, halfExtents, buffer, rotation, obstacleLayerMask);
    for (int i = 0; i < n; ++i) {
        engine::Collider* hit = area_[static_cast<size_t>(i)];
        if (auto* owner = hit->gameObject()->GetComponentInParent<LinkedChildrenOwner>())
            owner->SetActiveChildren(false);
        ObstacleRootBelowSegment(*hit)->SetActive(false);
    }

    n = engine::Physics::OverlapBox(centre, halfExtents, buffer, rotation, pickupLayerMask);
    for (int i = 0; i < n; ++i) area_[static_cast<size_t>(i)]->gameObject()->SetActive(false);
}
