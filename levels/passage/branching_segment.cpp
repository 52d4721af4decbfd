/*
 * Plays the slide that carries the runner through a passage: substitutes for runner and camera
 * follow the director's track while the real ones are switched off, then the real ones take over
 * where the substitutes stopped. A BranchingSegement registers itself in its
 * OverrideMovement_Info_SO on waking, and StartPhase3Sequence there starts it. With or without a
 * registered slide, the passage finishes in EndStep, which switches the runner and camera back on
 * and resets the time scale.
 */
#include "levels/passage/branching_segment.h"

#include "foundation/logger.h"
#include "platform/sound.h"
#include "platform/time.h"

namespace {
engine::GameObject* Get(SceneObjectTracker* tracker) {
    return tracker ? tracker->sceneObject.get() : nullptr;
}
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void OverrideMovement_Info_SO::StartPhase3Sequence() {
    if (Phase3Sequence) {
        Phase3Sequence->StartSequence();
        return;
    }
    Logger::LogError("No slide registered to carry the runner on: the passage ends at once");
    BranchingSegement::EndStep(player, camera, endTransition);
}

void BranchingSegement::Awake() {
    if (overrideMovement_Info) overrideMovement_Info->Phase3Sequence = this;
    SetActive(tempPlayer, false);
    SetActive(tempCamera, false);
}

// Clears the link only if it still points here; another segment may have registered itself since.
void BranchingSegement::OnDestroy() {
    if (overrideMovement_Info && overrideMovement_Info->Phase3Sequence == this)
        overrideMovement_Info->Phase3Sequence = nullptr;
}

void BranchingSegement::StartSequence() {
    if (destroyed() || !gameObject() || gameObject()->destroyed() || playing_) return;
    playing_ = true;
    if (!slideSoundEffect.empty()) engine::Sound().Play(slideSoundEffect, 1, 1, false);
    if (!characterSoundEffect.empty()) engine::Sound().Play(characterSoundEffect, 1, 1, false);
    tasks().Start(Slide());
}

// Each timing covers x up to but not including y, so entries 0 to 1 and 1 to 2 give the second
// state at 1. Where entries overlap, the last in the list wins; outside them all there is no
// state.
std::optional<RunnerAnimationState> BranchingSegement::StateAt(
    const std::vector<BranchAnimationTimings>& timings, float time) {
    std::optional<RunnerAnimationState> state;
    for (const auto& entry : timings)
        if (entry.timing.x <= time && time < entry.timing.y) state = entry.characterState;
    return state;
}

engine::Task BranchingSegement::Slide() {
    SetActive(tempPlayer, true);
    SetActive(tempCamera, true);
    if (engine::GameObject* runner = Get(player)) {
        runner->SetActive(false);
        // Where a portal world's level waits.
        runner->transform()->setPosition(engine::Vec3(0.0f));
    }
    if (midSlideTransition) midSlideTransition->Raise();
    if (engine::GameObject* cam = Get(camera)) cam->SetActive(false);
    engine::Transform* sub = tempPlayer ? tempPlayer->transform() : nullptr;
    engine::Transform* subCamera = tempCamera ? tempCamera->transform() : nullptr;
    float t = 0;
    while (t < director.duration) {
        director.Apply(t, sub, subCamera);
        if (const auto state = StateAt(allAnimationTimings, t); state && changeSubstituteState)
            changeSubstituteState(*state);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends once t reaches the duration, without applying that pose, so the end pose is
    // set here for the handover below to copy.
    director.Apply(director.duration, sub, subCamera);
    if (engine::GameObject* runner = Get(player); runner && sub)
        runner->transform()->setPosition(sub->position());
    if (engine::GameObject* cam = Get(camera); cam && subCamera) {
        cam->transform()->setPosition(subCamera->position());
        cam->transform()->setRotation(subCamera->rotation());
    }
    SetActive(tempPlayer, false);
    SetActive(tempCamera, false);
    // Cleared before EndStep, so a handler of endTransition can already start the sequence again.
    playing_ = false;
    EndStep(player, camera, endTransition);
}

void BranchingSegement::EndStep(SceneObjectTracker* player, SceneObjectTracker* camera,
                                GameEvent* endTransition) {
    if (engine::GameObject* runner = Get(player)) runner->SetActive(true);
    if (engine::GameObject* cam = Get(camera)) cam->SetActive(true);
    engine::Time::setTimeScale(1);
    if (endTransition) endTransition->Raise();
}
