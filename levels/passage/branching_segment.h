#pragma once
// The slide into a world: a pre-animated slide of a substitute character and camera that carries
// the view onto the new level's start, after which the real runner and camera take over where
// the substitutes ended. It plays at the end of a portal passage and when a run opens.
//
// Events it raises:
//   midSlideTransition -> expected response: the runner's LockCharacter (and input locked)
//   endTransition      -> expected responses: the level manager's OnEndSlide, the runner's
//                         UnLockCharacter, input unlocked, the static camera
#include <functional>
#include <string>
#include <vector>

#include "foundation/game_event.h"
#include "levels/passage/override_movement_info.h"
#include "levels/passage/scene_object_tracker.h"
#include "levels/passage/slide_timeline.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "runner/runner_animation_state.h"

/// A stretch of the slide during which the substitute shows one animation state.
struct BranchAnimationTimings {
    RunnerAnimationState characterState = RunnerAnimationState::Sliding;
    /// Start and end, seconds into the slide.
    engine::Vec2 timing{0.0f};
};

class BranchingSegement : public engine::Component {
public:
    SlideTimeline director;
    OverrideMovement_Info_SO* overrideMovement_Info = nullptr;
    GameEvent* endTransition = nullptr;
    GameEvent* midSlideTransition = nullptr;
    SceneObjectTracker* player = nullptr;
    SceneObjectTracker* camera = nullptr;
    engine::Ref<engine::GameObject> tempPlayer;
    engine::Ref<engine::GameObject> tempCamera;
    std::vector<BranchAnimationTimings> allAnimationTimings;
    std::string slideSoundEffect;
    /// The character's cheer, by character type (one type so far).
    std::string characterSoundEffect;
    float fadeMusicOutDuration = 0.5f;
    /// Shows the substitute in an animation state (the character's look provides it).
    std::function<void(RunnerAnimationState)> changeSubstituteState;

    /// Registers itself as the slide to play and hides the substitutes.
    void Awake() override;
    /// A slide that goes is no longer the one to play.
    void OnDestroy() override;

    /// Starts the slide (only while this object exists).
    void StartSequence();
    bool IsPlaying() const { return playing_; }

    /// The state the substitute shows at `time`: the last matching entry wins.
    static std::optional<RunnerAnimationState> StateAt(const std::vector<BranchAnimationTimings>& timings,
                                                       float time);
    /// The end step: the real runner and camera shown, the time scale back to 1, `endTransition`
    /// raised. A missing slide runs this alone.
    static void EndStep(SceneObjectTracker* player, SceneObjectTracker* camera, GameEvent* endTransition);

private:
    engine::Task Slide();
    bool playing_ = false;
};
