#pragma once
// The run scene's portal passage and slide: the slide with its substitute character, camera and
// chute, the records that let placed portal pieces reach the runner and the camera, and the
// dressing that turns a placed portal into its passage (approach, mouth and pass-by triggers,
// the portal camera, the props of the world behind it).
#include <functional>

#include "levels/level_segment.h"
#include "platform/scene.h"
#include "runner/runner_factory.h"

class BranchingSegement;
class CameraWalks;
class GamePlaySessionTracker;
class LevelManager;
struct PortalElementType;

struct RunPassage {
    BranchingSegement* slide = nullptr;
    /// The chute the substitute slides down, shown while the slide plays.
    engine::GameObject* slideEnvironment = nullptr;
    CameraWalks* camera = nullptr;
    /// Gives a placed portal piece its passage (other pieces are left alone).
    std::function<void(engine::GameObject*, const LevelSegment::ParsedObject&)> dressPortal;
};

struct RunPassageParts {
    engine::GameObject* runner = nullptr;
    RunnerParts parts;
    engine::GameObject* camera = nullptr;
    LevelManager* levels = nullptr;
    GamePlaySessionTracker* tracker = nullptr;
    const PortalElementType* portalKind = nullptr;
};

RunPassage BuildRunPassage(engine::Scene& scene, const RunPassageParts& run);
