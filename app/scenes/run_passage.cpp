/*
 * Sets up the portal passage and the slide of a run. BuildRunPassage makes one slide rig with its
 * substitute runner, camera and chute, and returns a function that dresses placed portals. For a
 * matching portal, DressPortal builds an EnterSlideSegment driven by three triggers: the approach
 * takes control, the mouth starts the sequence, and the pass-by box lets the branch go if no
 * passage began. Slide and portals reach the runner and camera through shared records, which are
 * filled by components added to those two objects.
 */
#include "app/scenes/run_passage.h"

#include <cmath>

#include "flow/game_play_session_tracker.h"
#include "foundation/model_part_renderers.h"
#include "foundation/shared_assets.h"
#include "levels/branching_information.h"
#include "levels/environment/portal_visuals.h"
#include "levels/level_content.h"
#include "levels/passage/branching_segment.h"
#include "levels/passage/enter_slide_segment.h"
#include "levels/passage/passage_records.h"
#include "levels/passage/portal_passage_content.h"
#include "levels/passage/portal_triggers.h"
#include "levels/streaming/level_manager.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "runner/camera/camera_walks.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/input_handler.h"
#include "runner/runner_model.h"

namespace {
namespace N = SharedNames;

/// The runner somersaults through the portal while the passage carries it, and stands straight
/// again once the passage lets go.
class PassagePose : public engine::Component {
public:
    InfiniteRunnerCharacterController* controller = nullptr;
    // Written from outside by the changeState callback that DressPortal gives the segment, and
    // read on the next Update.
    RunnerAnimationState state = RunnerAnimationState::Running;
    void Update() override {
        engine::GameObject* model = controller ? controller->Model() : nullptr;
        if (!model) return;
        // Both must hold: the passage has asked for the spin and the controller is under manual
        // movement. Once isManuel drops, the branch below ends the spin even if no new state
        // arrives.
        const bool spinning = state == RunnerAnimationState::JumpingSpin && controller->State().isManuel;
        if (spinning) {
            // Turns one and a half times a second: a frame of 0.02 seconds adds 10.8 degrees.
            spin_ += 540.0f * engine::Time::deltaTime();
            model->transform()->setLocalRotation(engine::QuatFromEuler({spin_, 0, 0}));
        } else if (spin_ != 0) {
            // A nonzero angle means this component has turned the model, so the reset runs once
            // and the rotation is otherwise left alone. Putting the state back to Running keeps a
            // later manual movement from spinning until a passage asks again.
            spin_ = 0;
            state = RunnerAnimationState::Running;
            model->transform()->setLocalRotation(engine::Quat(1, 0, 0, 0));
        }
    }

private:
    float spin_ = 0;
};

/// The substitute's look: the runner's model, leaning back to slide and upright to land.
engine::GameObject* BuildSubstitute(engine::GameObject* parent, BranchingSegement& slide) {
    engine::GameObject* sub = parent->CreateChild("SlidePlayer");
    engine::GameObject* model = BuildRunnerModel(sub, nullptr);
    // The lookup may find nothing; the callback below then leaves the model as it is.
    engine::Transform* pose = model->transform()->Find("Pose");
    slide.changeSubstituteState = [pose](RunnerAnimationState s) {
        if (!pose) return;
        const bool sliding = s == RunnerAnimationState::Sliding;
        // Sliding tilts the pose by -30 degrees about x and lowers it to 85 percent of its height.
        // Any other state restores both, so states can follow one another in any order.
        pose->setLocalRotation(engine::QuatFromEuler({sliding ? -30.0f : 0.0f, 0, 0}));
        pose->setLocalScale({1, sliding ? 0.85f : 1.0f, 1});
    };
    return sub;
}

engine::GameObject* BuildChute(engine::GameObject* parent, const SlideSettings& settings) {
    engine::GameObject* chute = parent->CreateChild("SlideChute");
    for (const SlidePart& part : settings.chute) {
        engine::GameObject* piece = chute->CreateChild("ChutePiece");
        piece->transform()->setLocalPosition(part.offset);
        piece->transform()->setLocalRotation(engine::QuatFromEuler(part.rotation));
        AddPartRenderer(piece, part.shape, part.size, part.color);
    }
    // Starts hidden; whoever plays the slide has to switch it on.
    chute->SetActive(false);
    return chute;
}

// Places the box z units along the parent's own axis, so it follows the portal's rotation. A
// negative z lies on the side the runner comes from.
engine::GameObject* TriggerBox(engine::GameObject* parent, const char* name, float z) {
    engine::GameObject* o = parent->CreateChild(name);
    o->transform()->setLocalPosition({0, 0, z});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    // Across all three lanes and tall enough for any jump.
    box->setSize({8, 10, 1});
    // The centre is half the height of 10, so the box reaches from the parent's origin up to 10
    // rather than 5 below it.
    box->setCenter({0, 5, 0});
    return o;
}

/// The passage of one placed portal: the ring is the portal's group (hiding it takes its
/// triggers along); the passage itself, the pass-by trigger and the portal camera sit beside it.
void DressPortal(engine::GameObject* portal, const RunPassageParts& run,
                 const PortalPassageContent& content) {
    // The segment and triggers below keep pointers to shared records and events, so many portals
    // can be dressed without copying them.
    const PortalApproachSettings& a = content.approach;
    engine::LifecycleBatch batch;
    auto* visuals = portal->AddComponent<PortalVisuals>();
    visuals->branchInfo = &BranchingInformation::Shared();
    visuals->allWorldData = &StaticLevelContent().allWorldsData;

    // The portal must already have a parent, which is used here without a check.
    engine::GameObject* passage = portal->transform()->parent()->gameObject()->CreateChild("PortalPassage");
    // Takes over the portal's local position and rotation, so offsets from the passage and from
    // the portal start at the same point and run the same way.
    passage->transform()->setLocalPosition(portal->transform()->localPosition());
    passage->transform()->setLocalRotation(portal->transform()->localRotation());
    auto* segment = passage->AddComponent<EnterSlideSegment>();
    segment->overrideMovement_Info = &passage_records::OverrideMovementInfo();
    segment->config = run.parts.controller ? run.parts.controller->Config() : nullptr;
    segment->path = engine::BezierPath::ThroughPoints(a.path);
    segment->time = a.time;
    segment->cutOffPoint = a.cutOffPoint;
    segment->centringSpeed = a.centringSpeed;
    segment->player = &passage_records::Player();
    segment->camera = &passage_records::Camera();
    segment->endEvents = {&SharedAssets::Event(N::PortalHit)};
    segment->startSlideSequence = &SharedAssets::Event(N::startSlideSequence);
    segment->startSlidePreSequence = &SharedAssets::Event(N::startSlidePreSequence);
    segment->repositionWorld = &SharedAssets::Event(N::repositionWorld);
    segment->showSlideTransitionEnviornment = &SharedAssets::Event(N::showSlideTransitionEnviornment);
    // The segment gets the portal object as its group. The passage is a sibling, so hiding the
    // group does not switch off the segment or the pass-by trigger.
    segment->group = engine::Ref<engine::GameObject>(portal);
    // BuildRunPassage adds the pose to the runner before it returns the dressing function. Without
    // a runner or pose, changeState stays empty.
    if (run.runner)
        if (auto* pose = run.runner->GetComponent<PassagePose>())
            segment->changeState = [pose](RunnerAnimationState s) { pose->state = s; };

    engine::GameObject* camera = passage->CreateChild("PortalCamera");
    camera->transform()->setLocalPosition(a.cameraPosition);
    camera->transform()->setLocalEulerAngles(a.cameraRotation);
    camera->AddComponent<engine::Camera>();
    // Inactive from the start, so that it does not draw in place of the run camera while the
    // portal just stands on the track.
    camera->SetActive(false);
    segment->portalCamera = engine::Ref<engine::GameObject>(camera);

    // The approach takes control (a flying runner passes over and the portal is passed by).
    auto* approach = TriggerBox(portal, "PortalApproach", -a.approachDistance)->AddComponent<EnterPortal>();
    Trevik::Input::Swipe::InputHandler* input = run.parts.input;
    InfiniteRunnerCharacterController* controller = run.parts.controller;
    // The flying check comes first, so a runner overhead keeps both movement and input. Otherwise
    // movement control and swipe input are both taken, the latter only where an input handler
    // exists.
    approach->OnTriggered.push_back([segment, input, controller] {
        if (controller && controller->State().IsFlying) return;
        segment->DisableControls();
        if (input) input->LockInputs();
    });
    auto* mouth = TriggerBox(portal, "PortalMouth", a.mouthOffset)->AddComponent<Portal>();
    mouth->OnTriggered.push_back([segment] { segment->StartEnterSequence(); });
    // Past the portal without a passage: its world is let go.
    auto* passBy = TriggerBox(passage, "PortalPassBy", a.passByOffset)->AddComponent<OnceTrigger>();
    LevelManager* levels = run.levels;
    GamePlaySessionTracker* tracker = run.tracker;
    passBy->OnTriggered.push_back([segment, levels, tracker] {
        // This box also lies on the way of a runner that did enter, so a started passage returns
        // here and keeps its branch. A flying runner, whom the approach ignored, gets past this
        // check as long as the mouth was not triggered.
        if (segment->PassageStarted()) return;
        if (levels) levels->BranchNotChosen();
        if (tracker) tracker->PortalSkipped();
    });
}
}  // namespace

RunPassage BuildRunPassage(engine::Scene& scene, const RunPassageParts& run) {
    RunPassage out;
    const PortalPassageContent& content = PortalPassageContent::Shared();
    // The same record goes to the slide here and to each dressed portal's segment, so what one
    // side writes the other can read.
    OverrideMovement_Info_SO& info = passage_records::OverrideMovementInfo();
    info.endTransition = &SharedAssets::Event(N::endTransition);
    {
        engine::LifecycleBatch batch;
        if (run.runner) {
            // Puts the runner in the shared player record, so that portals dressed later need no
            // direct pointer to it. The camera is handled the same way below.
            run.runner->AddComponent<SceneObjectAssigner>()->trackedObject = &passage_records::Player();
            run.runner->AddComponent<PassagePose>()->controller = run.parts.controller;
        }
        if (run.camera) {
            run.camera->AddComponent<SceneObjectAssigner>()->trackedObject = &passage_records::Camera();
            // Stays null if the camera object has no CameraWalks, so users of the result must
            // check it.
            out.camera = run.camera->GetComponent<CameraWalks>();
        }
        engine::GameObject* rig = scene.CreateObject("Slide");
        auto* slide = rig->AddComponent<BranchingSegement>();
        slide->director = content.slide.timeline;
        slide->overrideMovement_Info = &info;
        slide->endTransition = info.endTransition;
        slide->midSlideTransition = &SharedAssets::Event(N::midSlideTransition);
        slide->player = &passage_records::Player();
        slide->camera = &passage_records::Camera();
        slide->allAnimationTimings = content.slide.animationTimings;
        slide->slideSoundEffect = content.slide.slideSoundEffect;
        slide->characterSoundEffect = content.slide.characterSoundEffect;
        slide->fadeMusicOutDuration = content.slide.fadeMusicOutDuration;
        // Also sets the slide's changeSubstituteState, which holds a pointer into the substitute;
        // the two must live equally long, as they do under one rig.
        slide->tempPlayer = engine::Ref<engine::GameObject>(BuildSubstitute(rig, *slide));
        engine::GameObject* subCamera = rig->CreateChild("SlideCamera");
        subCamera->AddComponent<engine::Camera>();
        slide->tempCamera = engine::Ref<engine::GameObject>(subCamera);
        out.slideEnvironment = BuildChute(rig, content.slide);
        out.slide = slide;
    }
    // Copies run, because the function outlives the caller's argument, and refers to content,
    // which is a shared instance. The objects that run points to must still exist whenever a
    // portal is dressed.
    out.dressPortal = [run, &content](engine::GameObject* placed, const LevelSegment::ParsedObject& object) {
        // The null check matters: pieces that are not portals may have a null portalElement, which
        // would equal an unset portalKind.
        if (run.portalKind && object.portalElement == run.portalKind) DressPortal(placed, run, content);
    };
    return out;
}
