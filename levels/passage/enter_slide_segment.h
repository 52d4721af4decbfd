#pragma once
// The portal passage on a portal piece. The approach area takes control: the runner is steered
// to the centre of the track and keeps running straight. At the portal's mouth it is carried
// along an authored curve into the portal, and the slide (branching_segment.h) takes over once it
// is `cutOffPoint` of the way along.
//
// Called by the piece's triggers: DisableControls (approach), StartEnterSequence (mouth).
// DisablePortal hides the portal's group, triggers included, so the runner passes it by.
//
// Events it raises, in order: startSlidePreSequence (approach; expected response: manual camera),
// repositionWorld (expected: the level manager's RepositionNewWorld) and startSlideSequence at
// the mouth, showSlideTransitionEnviornment at the cut-off, then every event of `endEvents`
// (expected: the level manager's OnPortalHit, the tracker's PortalUsed) 0.02 s later.
#include <functional>
#include <vector>

#include "foundation/game_event.h"
#include "levels/passage/override_movement_info.h"
#include "levels/passage/scene_object_tracker.h"
#include "platform/bezier.h"
#include "platform/scene.h"
#include "runner/character_settings.h"
#include "runner/runner_animation_state.h"

class EnterSlideSegment : public engine::Component {
public:
    OverrideMovement_Info_SO* overrideMovement_Info = nullptr;
    /// The character settings: the approach runs at their speed.
    const CharacterSettings* config = nullptr;
    /// The curve into the portal, in the piece's own space.
    engine::BezierPath path;
    /// Seconds the whole path would take.
    float time = 2;
    SceneObjectTracker* player = nullptr;
    SceneObjectTracker* camera = nullptr;
    std::vector<GameEvent*> endEvents;
    GameEvent* startSlideSequence = nullptr;
    GameEvent* startSlidePreSequence = nullptr;
    GameEvent* repositionWorld = nullptr;
    GameEvent* showSlideTransitionEnviornment = nullptr;
    engine::Ref<engine::GameObject> portalCamera;
    /// Share of the path after which the slide takes over, in (0, 1].
    float cutOffPoint = 0.8f;
    /// The portal's visible group.
    engine::Ref<engine::GameObject> group;
    bool slideHit = false;
    /// Sideways units per second at which the approach brings the runner to the centre.
    float centringSpeed = 7;
    /// Shows the runner in an animation state (the character's look provides it).
    std::function<void(RunnerAnimationState)> changeState;

    void DisableControls();
    void StartEnterSequence();
    void DisablePortal();
    /// The approach has taken control.
    bool PassageStarted() const { return approachStarted_; }

private:
    engine::Task Approach();
    engine::Task Curve();
    void SetState(RunnerAnimationState state);
    bool approachStarted_ = false;
};
