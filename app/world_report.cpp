/*
 * Reads the report's values from live objects and global render state at the moment of the call.
 * World and camera are looked up by object name in the "Game" scene, while theme, bend and fog are
 * read whether or not that scene is there.
 */
#include "app/world_report.h"

#include "levels/environment/themed_visuals.h"
#include "levels/streaming/level_manager.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "runner/camera/camera_walks.h"

namespace {
const char* FogModeName(engine::FogMode mode) {
    switch (mode) {
        case engine::FogMode::Exponential:
            return "exponential";
        case engine::FogMode::ExponentialSquared:
            return "exponentialSquared";
        case engine::FogMode::Linear:
            break;
    }
    // Linear breaks out of the switch to reach this, and a value outside the enum ends up here
    // too.
    return "linear";
}
}  // namespace

void AddWorldReport(engine::Json& report) {
    engine::Scene* game = engine::SceneManager::GetSceneByName("Game");
    // Stays null when the scene, the track object or its component is absent, and the world is
    // then reported as an empty string.
    const LevelManager* levels = nullptr;
    if (game)
        if (engine::GameObject* track = game->Find("Track")) levels = track->GetComponent<LevelManager>();
    report["world"] = levels && levels->currentWorld ? levels->currentWorld->name : "";
    report["theme"] = ThemedTypeName(StaticThemedVisualSystem::theme());
    const engine::RenderEnvironment& env = engine::RenderSettings::environment();
    report["bend"] = env.bend.amount;
    report["fog"] = {{"mode", FogModeName(env.fogMode)}, {"start", env.fogStart}, {"end", env.fogEnd}};
    engine::GameObject* cameraObject = game ? game->Find("RunnerCamera") : nullptr;
    if (const CameraWalks* camera = cameraObject ? cameraObject->GetComponent<CameraWalks>() : nullptr) {
        const engine::Vec3 p = camera->transform()->position();
        float pitch = camera->transform()->eulerAngles().x;
        // Angles past 180 are turned into negative ones, so a pitch of 350 is reported as -10.
        if (pitch > 180) pitch -= 360;
        report["camera"] = {
            {"state", camera->CurrentStateName()}, {"x", p.x}, {"y", p.y}, {"z", p.z}, {"pitch", pitch}};
    }
}
