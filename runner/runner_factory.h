#pragma once
// Builds the runner: its body (sphere Rigidbody and collider), controller, action input, a
// character of primitives and the run camera (CameraWalks over the authored camera states).
//
// Shared assets it takes by default (RunnerAssets::FromShared; named in foundation/shared_names.h):
//   "RunnerSpeed"                float  forward speed, raised per level
//   "CharacterControllsEnabled"  bool   false drops every swipe decision (LockInputs)
//   "OnHardHit"                  event  raised by the body on a stall against an obstacle
//   "OnSoftHit"                  event  raised by the body on a side contact
//   "SwipeLeft", "SwipeRight", "SwipeUp", "SwipeDown"   events raised by the swipe input
//   "OnActionStarted_<Action>", "OnActionEnded_<Action>" events per action (MoveLeft, MoveRight,
//                                Jump, Slide), for traces and for whoever wants them
//
// The run scene wires the operations to events (RunnerParts gives the components):
//   run start / revive resume  -> controller.StartRun, input.UnLockInputs
//   game over                  -> controller.EndRun, input.LockInputs
//   revive accepted            -> controller.ResetPositions
//   "OnSoftHit"                -> controller.InverseActions
//   "OnHardHit"                -> the lives rule (StandardGameRule::LiveLost)
//   "SwipeLeft"/"SwipeRight"/"SwipeUp"/"SwipeDown"
//                              -> mapper.MapAction(content.moveLeft / moveRight / jump / slide)
//   scripted passages          -> overrider.LockCharacter / UnLockCharacter / ...
#include <functional>

#include "foundation/game_event.h"
#include "foundation/shared_variables.h"
#include "platform/scene.h"
#include "runner/action_decision.h"
#include "runner/crash_report.h"
#include "runner/runner_content.h"

class GamePlaySession;
class InfiniteRunnerCharacterController;
class InfiniteRunnerPhysicsController;
class InfiniteRunnerMovementOverriderController;
class ActionDecisionMapper;
class CameraContent;
class CameraState;
namespace Trevik::Input::Swipe {
class SwipeInputHandler;
class InputHandler;
}  // namespace Trevik::Input::Swipe

/// The one pending decision of the game.
ActionDecision& SharedActionDecision();

struct RunnerAssets {
    RunnerContent* content = nullptr;
    ActionDecision* actionDecision = nullptr;
    FloatVariable* runnerSpeed = nullptr;
    BoolVariable* characterControllsEnabled = nullptr;
    GameEvent* onHardHit = nullptr;
    GameEvent* onSoftHit = nullptr;
    GameEvent* swipeLeft = nullptr;
    GameEvent* swipeRight = nullptr;
    GameEvent* swipeUp = nullptr;
    GameEvent* swipeDown = nullptr;
    /// The running run's record, for the crash report (may be null).
    const GamePlaySession* session = nullptr;
    /// Names the level block of an obstacle for the crash report (levels provide it).
    LevelBlockLookup levelBlockOf;
    /// Names an obstacle's own kind for the crash report (levels provide it).
    ObstacleKindLookup obstacleKindOf;
    /// Told of every crash report (analytics).
    std::function<void(const CrashReport&)> onCrash;
    engine::Vec3 startPosition{0, 0, 0};
    bool withModel = true;
    bool withCamera = true;
    /// The camera's states (the game's shared ones when null) and the state it starts in (the
    /// content's when null).
    CameraContent* cameras = nullptr;
    CameraState* startingCameraState = nullptr;

    /// Everything from the shared assets named above and the authored content.
    static RunnerAssets FromShared();
};

engine::GameObject* CreateRunner(engine::Scene& scene, const RunnerAssets& assets);

/// The runner's components, for the scene's wiring.
struct RunnerParts {
    InfiniteRunnerCharacterController* controller = nullptr;
    InfiniteRunnerPhysicsController* body = nullptr;
    ActionDecisionMapper* mapper = nullptr;
    Trevik::Input::Swipe::SwipeInputHandler* swipes = nullptr;
    Trevik::Input::Swipe::InputHandler* input = nullptr;
    InfiniteRunnerMovementOverriderController* overrider = nullptr;
};
RunnerParts PartsOf(engine::GameObject* runner);
