/*
 * Assembles the run's track on one node: a LevelManager, a TrackSystem holding the scaler, and a
 * listener that passes spawner hits to the scaler. The components keep pointers into the level
 * content, so that content has to outlive the track. StartRun and EndRun then drive the scaler,
 * and EndRun also ends the manager's game.
 */
#include "levels/streaming/track_builder.h"

#include "flow/game_session_manager.h"
#include "foundation/shared_assets.h"
#include "levels/level_content.h"
#include "levels/streaming/streaming_events.h"

void TrackSystem::StartRun() {
    scaler.StartRun();
}

void TrackSystem::EndRun() {
    scaler.EndRun();
    if (levelManager) levelManager->EndGame();
}

TrackSystem* CreateTrack(engine::Scene& scene, engine::Transform* runner) {
    return CreateTrack(scene, runner, StaticLevelContent());
}

TrackSystem* CreateTrack(engine::Scene& scene, engine::Transform* runner, const LevelContent& content) {
    auto* root = scene.CreateObject("Track");
    auto* manager = root->AddComponent<LevelManager>();
    manager->levelSettings = content.levelSettings;
    manager->targetObject = runner;
    manager->allWorldData = &content.allWorldsData;
    manager->branchInfo = &BranchingInformation::Shared();
    manager->kinds.levelSpawner = content.FindPortalElement("level_spawner");

    auto* track = root->AddComponent<TrackSystem>();
    track->levelManager = manager;
    auto& scaler = track->scaler;
    scaler.levelManager = manager;
    scaler.gemPickupTiers = &content.gemData.gemPickupTiers;
    scaler.tierBucketData = &content.tierBuckets;
    scaler.timeScaleSettins = content.speedUp;
    scaler.tutorial = &content.tutorial;
    scaler.levelUnlockData = &content.levelUnlockData;
    scaler.bespokeUXs = &content.bespokeUXs;
    scaler.runnerSpeed = &SharedAssets::Float(SharedNames::RunnerSpeed);
    // Evaluated at each call, so the scaler sees runs recorded after the track was built. The sum
    // stays undivided, as ReachedLevelBlocks expects.
    scaler.recentDistanceSum = [] {
        float sum = 0;
        for (const auto& run : GameSessionManager::RecentSessions()) sum += run.DistanceTravelled;
        return sum;
    };
    scaler.playTimes = [] { return GameSessionManager::OverallGameSession().PlayTimes; };

    // The listener shares the track's node, so the captured pointer is not left behind when that
    // node is destroyed.
    root->AddComponent<GameEventListener>(&streaming_events::SpawnerHitBySomething(),
                                          [track] { track->scaler.OnNextLevelSpawnerHit(); });
    return track;
}
