/*
 * Carries the runner up, along and back down. MovePlayer sets the flyUp or flyDown flag and waits;
 * StepFlight, on the physics step, moves the runner and clears the flag at the target height,
 * which lets the task go on. The end of the timer only starts the descent, so the runner is still
 * flying for a while after IsActive is false; touchdown restores gravity, removes the tokens and
 * hides the effect. A second task lays rows of tokens ahead while IsActive holds.
 */
#include "run_objects/power_ups/flying_power_power_up.h"

#include <algorithm>

#include "foundation/game_event.h"
#include "platform/random.h"
#include "platform/time.h"
#include "runner/infinite_runner_character_controller.h"

namespace {

void RaiseIfSet(GameEvent* e) {
    if (e) e->Raise();
}

// Returns the target itself on the last step (from 9.8 towards 10 with a step of 0.5 gives exactly
// 10), which is why StepFlight can compare heights with ==.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

// Kept once found; a failed search is repeated at the next call.
InfiniteRunnerCharacterController* FlyingPowerPowerUp::Controller() {
    if (!_controller) _controller = gameObject()->GetComponentInParent<InfiniteRunnerCharacterController>();
    return _controller;
}

float FlyingPowerPowerUp::RunnerSpeed() const {
    return characterSpeed ? characterSpeed->RuntimeValue : 0.0f;
}

// Gravity is off in flight because StepFlight sets the position itself, and the velocity is zeroed
// so that earlier motion does not carry on.
void FlyingPowerPowerUp::SetFlying(bool flying) {
    if (auto* controller = Controller()) controller->State().IsFlying = flying;
    if (auto* runner = playerTran.get())
        if (auto* body = runner->GetComponent<engine::Rigidbody>()) {
            body->setUseGravity(!flying);
            if (flying) body->setVelocity(engine::Vec3(0.0f));
        }
}

void FlyingPowerPowerUp::Activate() {
    // Read before the base call, which sets IsActive and would make a first start look like a
    // restart.
    const bool wasActive = IsActive;
    BasePowerUp::Activate();
    if (wasActive) return;  // already in the air: the timer restarted, the flight goes on
    if (!playerTran) {
        if (auto* controller = Controller()) playerTran = controller->gameObject();
    }
    SetFlying(true);
    flyDown = false;
    // A pick-up during the descent finds the landing task still waiting. With flyDown now false it
    // would finish the landing in mid-climb, so it is stopped first.
    if (moveTask_) tasks().Stop(moveTask_);
    moveTask_ = tasks().Start(MovePlayer(flyingSettings.skyHeight, true));
    tasks().Start(StartTokenSpawning());
}

void FlyingPowerPowerUp::DeActivate() {
    BasePowerUp::DeActivate();
    flyUp = false;
    if (moveTask_) tasks().Stop(moveTask_);
    moveTask_ = tasks().Start(MovePlayer(0, false));
    const engine::Vec3 p = transform()->position();
    // Distance covered during the descent: height 10 at a down speed of 5 takes 2 s, and at a
    // runner speed of 8 the landing is 16 ahead. The area is cleared there, at ground level,
    // before the runner arrives.
    const float landing = flyingSettings.downFlySpeed > 0
                              ? flyingSettings.skyHeight / flyingSettings.downFlySpeed * RunnerSpeed()
                              : 0;
    DestroyAllAround({p.x, 0, p.z + landing});
}

void FlyingPowerPowerUp::FixedUpdate() {
    StepFlight(engine::Time::fixedDeltaTime());
}

// Climb and descent go forward at the runner's speed, level flight at flyingSpeed. With no flag
// set and the power-up over, the position is left alone.
void FlyingPowerPowerUp::StepFlight(float stepTime) {
    engine::GameObject* runner = playerTran.get();
    if (!runner) return;
    engine::Transform* t = runner->transform();
    engine::Vec3 p = t->position();
    if (flyUp) {
        p.y = MoveTowards(p.y, flyingSettings.skyHeight, flyingSettings.upFlySpeed * stepTime);
        if (p.y == flyingSettings.skyHeight) {
            flyingSound.Play();
            flyUp = false;
        }
        p.z += RunnerSpeed() * stepTime;
    } else if (flyDown) {
        p.y = MoveTowards(p.y, 0, flyingSettings.downFlySpeed * stepTime);
        if (p.y == 0) flyDown = false;
        p.z += RunnerSpeed() * stepTime;
    } else if (IsActive) {
        p.z += flyingSettings.flyingSpeed * stepTime;
    } else {
        return;
    }
    t->setPosition(p);
}

engine::Task FlyingPowerPowerUp::MovePlayer(float pos, bool up) {
    RaiseIfSet(cameraFlyingState);
    if (up) {
        flyUp = true;
        while (flyUp) co_await engine::NextFrame();
        // Rewrites the height every frame until the power-up ends; the forward motion stays with
        // StepFlight.
        while (IsActive) {
            if (auto* runner = playerTran.get()) {
                engine::Vec3 local = runner->transform()->localPosition();
                local.y = pos;
                runner->transform()->setLocalPosition(local);
            }
            co_await engine::NextFrame();
        }
        co_return;
    }
    RaiseIfSet(flyingClearArea);
    flyDown = true;
    while (flyDown) co_await engine::NextFrame();
    RaiseIfSet(flyingLandingEvent);
    RaiseIfSet(cameraStaticState);
    // Only now, on the ground, does gravity return, so it does not add to the scripted descent.
    SetFlying(false);
    DestroyAllTokens();
    CleanUp();
}

void FlyingPowerPowerUp::SpawnSkyTokens() {
    tasks().Start(StartTokenSpawning());
}

void FlyingPowerPowerUp::DestroyAllTokens() {
    for (auto& token : allTokens)
        if (auto* obj = token.get()) engine::Destroy(obj);
    allTokens.clear();
}

// Drives a spawner that starts 25 ahead of the runner at sky height and drops tokens where it
// stands. A cycle waits out the delay, lays one row, then slides to the next lane, moving forward
// all the while.
engine::Task FlyingPowerPowerUp::StartTokenSpawning() {
    static constexpr float kLanes[] = {-2, 0, 2};
    int lane = 1;
    const auto& s = flyingSettings;
    float amount = engine::Random::Range(s.randomAmountPerSpawnCycle.x, s.randomAmountPerSpawnCycle.y);
    int count = 0;
    float delay = 0;
    float nextZ = 0;
    const float runnerZ = playerTran ? playerTran->transform()->position().z : transform()->position().z;
    engine::GameObject* spawner = gameObject()->scene()->CreateObject("TokenSpawner");
    spawner->transform()->setPosition({0, s.skyHeight, runnerZ + 25});
    currentTokenSpawner = spawner;

    auto advance = [&](engine::GameObject* sp) {
        engine::Vec3 p = sp->transform()->position();
        p.z += s.flyingSpeed * engine::Time::deltaTime();
        sp->transform()->setPosition(p);
    };
    while (true) {
        // Fetched again after each wait, as the object may have been destroyed in between.
        engine::GameObject* sp = currentTokenSpawner.get();
        if (!IsActive || !sp) {
            if (sp) engine::Destroy(sp);
            co_return;
        }
        advance(sp);
        if (delay < s.delayBetweenSpawnCycles) {
            delay += engine::Time::deltaTime();
            co_await engine::NextFrame();
            continue;
        }
        if (sp->transform()->position().z < nextZ) {
            co_await engine::NextFrame();
            continue;
        }
        if (tokenTemplate) {
            engine::GameObject* token = engine::Instantiate(tokenTemplate);
            token->transform()->setPosition(sp->transform()->position());
            token->SetActive(true);
            allTokens.emplace_back(token);
        }
        ++count;
        // A fractional amount rounds up: 4.5 gives five tokens. An amount of 1 or less still gives
        // one.
        if (amount > static_cast<float>(count)) {
            // Measured from where this token really fell. With a distance of 3 and a token at 100
            // the next is due at 103; if the frame lands on 103.2 it falls there, and the one
            // after is due at 106.2, so gaps never get shorter than set.
            nextZ = sp->transform()->position().z + s.distanceBetweenTokens;
            co_await engine::NextFrame();
            continue;
        }
        // Row complete: sides always come back to the middle; the middle goes either way.
        const int nextLane = lane != 1 ? 1 : (engine::Random::Range(0, 2) == 0 ? 0 : 2);
        const float fromX = sp->transform()->position().x;
        const float toX = kLanes[nextLane];
        lane = nextLane;
        // t grows by 2 per second, so the slide takes half a second; going from 0 to 2, x is 1 at
        // half way.
        for (float t = 0; t < 1;) {
            co_await engine::NextFrame();
            sp = currentTokenSpawner.get();
            // Leaves only the slide; the check at the top of the outer loop then removes the
            // spawner and ends the task.
            if (!sp || !IsActive) break;
            t = std::min(1.0f, t + 2 * engine::Time::deltaTime());
            advance(sp);
            engine::Vec3 p = sp->transform()->position();
            p.x = fromX + (toX - fromX) * t;
            sp->transform()->setPosition(p);
        }
        count = 0;
        delay = 0;
        amount = engine::Random::Range(s.randomAmountPerSpawnCycle.x, s.randomAmountPerSpawnCycle.y);
        if (auto* still = currentTokenSpawner.get())
            nextZ = still->transform()->position().z + s.distanceBetweenTokens;
    }
}
