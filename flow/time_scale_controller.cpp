#include "flow/time_scale_controller.h"

#include "foundation/logger.h"
#include "platform/time.h"

namespace {
struct RampState {
    engine::TaskHandle UpdateTime;              // the ramp in progress
    engine::Ref<engine::Component> referecneT;  // its host
    uint64_t storedId = 0;                      // which ramp UpdateTime refers to
    uint64_t nextId = 1;
};
RampState& S() {
    static RampState s;
    return s;
}
}  // namespace

engine::Task StaticTimeScaleController::UpdateGamePlayTime(float duration, uint64_t rampId) {
    const float start = engine::Time::timeScale();
    float t = 0;
    while (t < 1.0f) {
        const float scale = start + (gamePlayTimeScale - start) * t;
        engine::Time::setTimeScale(scale);
        engine::Time::setFixedDeltaTime(scale * kPhysicsStepAtFullSpeed);
        co_await engine::NextFrame();
        t += duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
    }
    engine::Time::setTimeScale(gamePlayTimeScale);
    Logger::Log("Time scale back to 1");
    // Only the stored ramp may clear the slot: an older ramp ending must not forget a newer one.
    if (S().storedId == rampId) {
        S().UpdateTime = {};
        S().storedId = 0;
        S().referecneT.reset();
    }
}

void StaticTimeScaleController::UpdateTimeScale(engine::Component* T, float duration, bool overrideUpdate) {
    if (!T) return;
    auto& s = S();
    if (!overrideUpdate && IsRamping()) return;
    // An override replaces the old ramp; two ramps at once would fight over the time scale.
    CancelTimeUpdate();
    const uint64_t id = s.nextId++;
    s.storedId = id;
    s.referecneT = engine::Ref<engine::Component>(T);
    s.UpdateTime = T->tasks().Start(UpdateGamePlayTime(duration, id));
    if (!T->tasks().IsRunning(s.UpdateTime) && s.storedId == id) {
        s.UpdateTime = {};
        s.storedId = 0;
    }
}

void StaticTimeScaleController::CancelTimeUpdate() {
    auto& s = S();
    if (auto* host = s.referecneT.get(); host && s.UpdateTime) host->tasks().Stop(s.UpdateTime);
    s.UpdateTime = {};
    s.storedId = 0;
    s.referecneT.reset();
}

bool StaticTimeScaleController::IsRamping() {
    auto& s = S();
    auto* host = s.referecneT.get();
    return host && s.UpdateTime && host->tasks().IsRunning(s.UpdateTime);
}

void StaticTimeScaleController::SetTimeScale(float newTimeScale) {
    if (IsRamping()) return;
    engine::Time::setTimeScale(newTimeScale);
}

void StaticTimeScaleController::Reset() {
    S() = RampState{};
}
