/*
 * Starts loading the run scene as soon as the title wakes, then plays the slide as one coroutine
 * when the player presses play. GameSequence waits for that load, moves the character by a
 * progress value t from 0 to 1, and hands over in a fixed order: activate the run scene, raise the
 * start event, start the passage, hide title objects, unload the title.
 */
#include "app/title_screen_group_manager.h"

#include <algorithm>

#include "app/game_scenes.h"
#include "platform/time.h"

void TitleScreenGroupManager::Awake() {
    StaticSceneManager::launchedInTitle = true;
    runLoad_ = StaticSceneManager::LoadScene(GameScenes::RunnerGameScene, true);
}

float TitleScreenGroupManager::BonusSpeedAt(const std::vector<TitleSlideTransitionSpeeds>& speeds, float t,
                                            float current) {
    bool found = false;
    float bonus = current;
    for (const auto& s : speeds) {
        // The range is half-open. With entries {2, 0 to 0.5} and {3, 0.3 to 0.6}, t = 0.4 matches
        // both and gives 3, while t = 0.5 matches the second alone.
        if (s.speedMoments[0] <= t && t < s.speedMoments[1]) {
            bonus = s.bonusSpeed;
            found = true;
        } else if (!found) {
            bonus = 1;
        }
    }
    return bonus;
}

void TitleScreenGroupManager::StartGame() {
    // Nothing clears sliding_ again, so a second press cannot start a second sequence.
    if (sliding_) return;
    sliding_ = true;
    tasks().Start(GameSequence());
}

engine::Task TitleScreenGroupManager::GameSequence() {
    // Activating a run scene that is still loading would fail: wait for it first.
    if (runLoad_) {
        // Named awaiter with a plain capture: g++ 12 mishandles temporaries inside co_await.
        auto loaded = engine::WaitUntil([op = runLoad_.get()] { return op->isDone; });
        co_await loaded;
    }
    float bonusSpeed = 1;
    const engine::Vec3 startScale = titlePlayer ? titlePlayer->localScale() : engine::Vec3(1.0f);
    float t = 0;
    if (cameraAnimator) cameraAnimator->SetActive(true);
    while (t < 1.0f) {
        bonusSpeed = BonusSpeedAt(allBonusSpeeds, t, bonusSpeed);
        if (titlePlayer && !runwayPath.empty()) {
            const float d = runwayPath.length() * t;
            titlePlayer->setPosition(runwayPath.PointAtDistance(d));
            const float yaw = engine::EulerFromQuat(runwayPath.RotationAtDistance(d)).y;
            titlePlayer->setEulerAngles({0, yaw, 0});
            titlePlayer->setLocalScale(startScale +
                                       (engine::Vec3(1.0f) - startScale) * std::clamp(t, 0.0f, 1.0f));
        }
        if (changeState)
            changeState(t < percentageToJump ? TitleSlideState::Running : TitleSlideState::SlideJump);
        // The character is already placed for this frame; setting t to 1 ends the loop after it.
        if (t >= cutoff) t = 1;  // the last quarter of the runway is never walked
        // At the default 1.6 s, a 0.016 s frame adds 0.01, or 0.02 with a bonus speed of 2.
        t += (engine::Time::deltaTime() / std::max(0.001f, duration)) * bonusSpeed;
        co_await engine::NextFrame();
    }
    // Activated before the event is raised, so its listeners already run with the run scene
    // active.
    StaticSceneManager::SetActiveScene(GameScenes::RunnerGameScene);
    if (startGame) startGame->Raise();
    if (startPhase3Sequence) startPhase3Sequence();
    for (auto* o : toDisable)
        if (o) o->SetActive(false);
    co_await engine::WaitRealSeconds(2.0);
    StaticSceneManager::UnLoadScene(GameScenes::TitleScene);
}
