#pragma once
// The run scene's track: level streaming and the level scaler wired to the spawner and portal
// events, over the game's level content.
#include "levels/scaler/level_scaler.h"
#include "levels/streaming/level_manager.h"
#include "platform/scene.h"

struct LevelContent;

class TrackSystem : public engine::Component {
public:
    /// Run start: the first level is prepared and streamed.
    void StartRun();
    /// Run end: every level is tidied and the time scale goes back to 1.
    void EndRun();
    /// The run scene went away: the time scale must not stay sped up or paused.
    void OnDestroy() override { scaler.EndRun(); }

    LevelManager* levelManager = nullptr;
    LevelScaler scaler;

    /// Gives placed objects their run behaviour (pick-ups, set pieces); set before the run starts.
    void SetPlacementHook(std::function<void(engine::GameObject*, const LevelSegment::ParsedObject&)> hook) {
        if (levelManager) levelManager->kinds.onPlaced = std::move(hook);
    }
};

/// Builds the track under a new object of `scene`, streaming around `runner`.
TrackSystem* CreateTrack(engine::Scene& scene, engine::Transform* runner);
/// The same over given content (tests and tools).
TrackSystem* CreateTrack(engine::Scene& scene, engine::Transform* runner, const LevelContent& content);
