/*
 * Assembles a runner in a scene: one object with its body, collider, controller and input
 * components, an optional model, and an optional camera that targets it. FromShared collects the
 * process-wide assets, CreateRunner adds the components and links them, and PartsOf finds them
 * again on a finished runner. The mapper and the controller are given the same ActionDecision,
 * which carries decisions between them, while the mapper and InputHandler share the flag that
 * locks input.
 */
#include "runner/runner_factory.h"

#include "foundation/logger.h"
#include "foundation/shared_assets.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "runner/action_decision_mapper.h"
#include "runner/camera/camera_content.h"
#include "runner/camera/camera_walks.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/input_handler.h"
#include "runner/movement_overrider_controller.h"
#include "runner/runner_model.h"
#include "runner/swipe_input_handler.h"

// Created on first use and kept for the process, so runners built from the shared assets all use
// the same decision object.
ActionDecision& SharedActionDecision() {
    static ActionDecision decision;
    return decision;
}

// Fields not set here, such as the session, the start position and the crash callback, keep their
// defaults for the caller to fill in.
RunnerAssets RunnerAssets::FromShared() {
    RunnerAssets a;
    a.content = &RunnerContent::Shared();
    a.actionDecision = &SharedActionDecision();
    a.runnerSpeed = &SharedAssets::Float(SharedNames::RunnerSpeed);
    a.characterControllsEnabled = &SharedAssets::Bool(SharedNames::CharacterControllsEnabled);
    a.onHardHit = &SharedAssets::Event(SharedNames::OnHardHit);
    a.onSoftHit = &SharedAssets::Event(SharedNames::OnSoftHit);
    a.swipeLeft = &SharedAssets::Event(SharedNames::SwipeLeft);
    a.swipeRight = &SharedAssets::Event(SharedNames::SwipeRight);
    a.swipeUp = &SharedAssets::Event(SharedNames::SwipeUp);
    a.swipeDown = &SharedAssets::Event(SharedNames::SwipeDown);
    return a;
}

engine::GameObject* CreateRunner(engine::Scene& scene, const RunnerAssets& assets) {
    RunnerContent* content = assets.content ? assets.content : &RunnerContent::Shared();
    const RunnerPhysicsSettings& ps = content->physics;
    // Lives until the function returns, so it spans the whole time in which components exist but
    // their links are not yet set.
    engine::LifecycleBatch batch;

    engine::GameObject* runner = scene.CreateObject("Runner");
    runner->layer = ps.layers.player;
    runner->tag = "Player";
    runner->transform()->setPosition(assets.startPosition);

    auto* rigidbody = runner->AddComponent<engine::Rigidbody>();
    // The lanes own the runner's x: lane changes move it, and nothing on the track may shove it
    // sideways (a log rolling across the lanes would otherwise push it off the edge).
    rigidbody->setConstraints(engine::RigidbodyConstraints::FreezeRotation |
                              engine::RigidbodyConstraints::FreezePositionX);
    rigidbody->setUseGravity(false);  // until the run starts
    auto* sphere = runner->AddComponent<engine::SphereCollider>();
    sphere->setRadius(ps.radius);
    // With the default radius and centre height, both 0.5, the lowest point of the sphere lies
    // exactly at the runner's origin.
    sphere->setCenter({0, ps.centreHeight, 0});

    // Both components are added before either is set up, because each holds a pointer to the
    // other.
    auto* body = runner->AddComponent<InfiniteRunnerPhysicsController>();
    auto* controller = runner->AddComponent<InfiniteRunnerCharacterController>();
    body->characterRigidbody = rigidbody;
    body->baseCollider = sphere;
    body->useEnginePhysics = ps.useEnginePhysics;
    body->physicsErrorCheck = ps.physicsErrorCheck;
    body->epsilon = ps.stallEpsilon;
    body->coverage = ps.coverage;
    body->lineDown = ps.lineDown;
    body->groundLayer = ps.layers.GroundMask();
    body->characterSoftHitEvent = assets.onSoftHit;
    body->characterHardHitEvent = assets.onHardHit;
    body->playSessionData = assets.session;
    body->characterController = controller;
    body->obstacleLayer = ps.layers.GroundMask();
    body->levelBlockOf = assets.levelBlockOf;
    body->obstacleKindOf = assets.obstacleKindOf;
    body->onCrash = assets.onCrash;

    // The run scene's settings share the authored actions; only the speed refers to this run's variable.
    controller->config = &content->settings;
    // This writes into the content itself, not a copy, so every runner built on the same content
    // reads its speed from this variable. Without a variable the speed already in the content
    // stays.
    if (assets.runnerSpeed) content->settings.characterSpeed = FloatReference(assets.runnerSpeed);
    controller->actionDecision = assets.actionDecision;
    controller->physicsController = body;
    controller->runUsingPhysics = content->runUsingPhysics;
    controller->actionRequiresYVelocity = content->actionRequiresYVelocity;
    // An action name with no shared event gives null, so an authored action with a new name can
    // still be registered below.
    auto eventOf = [](const EventName* name) { return name ? &SharedAssets::Event(*name) : nullptr; };
    // The keys are addresses of types owned by the content, and config points into it too, so the
    // content must outlive the runner.
    for (const auto& type : content->actionTypes())
        controller->actionEvents[type.get()] = {eventOf(SharedNames::ActionStarted(type->name)),
                                                eventOf(SharedNames::ActionEnded(type->name))};

    auto* mapper = runner->AddComponent<ActionDecisionMapper>();
    mapper->actionDecision = assets.actionDecision;
    mapper->characterControllsEnabled = assets.characterControllsEnabled;

    auto* swipes = runner->AddComponent<Trevik::Input::Swipe::SwipeInputHandler>();
    swipes->_swipeLeft = assets.swipeLeft;
    swipes->_swipeRight = assets.swipeRight;
    swipes->_swipeUp = assets.swipeUp;
    swipes->_swipeDown = assets.swipeDown;
    auto* input = runner->AddComponent<Trevik::Input::Swipe::InputHandler>();
    input->characterControllsEnabled = assets.characterControllsEnabled;
    auto* overrider = runner->AddComponent<InfiniteRunnerMovementOverriderController>();
    overrider->targetObject = controller;

    // Built once the controller is linked, since the builder is handed it.
    if (assets.withModel)
        controller->currentModel = engine::Ref<engine::GameObject>(BuildRunnerModel(runner, controller));

    if (assets.withCamera) {
        engine::GameObject* cam = scene.CreateObject("RunnerCamera");
        cam->AddComponent<engine::Camera>();
        CameraContent& cameras = assets.cameras ? *assets.cameras : CameraContent::Shared();
        auto* walks = cam->AddComponent<CameraWalks>();
        walks->targetObject = engine::Ref<engine::GameObject>(runner);
        // A pointer into the camera content, which therefore has to outlive the camera.
        walks->allCameraStates = &cameras.states;
        // A starting state chosen by the caller wins over the one in the camera content.
        walks->startingCameraState =
            assets.startingCameraState ? assets.startingCameraState : cameras.startingCameraState;
        // Where the static camera would be, until a state moves it.
        const CameraState& rest = cameras.states._staticCameraState;
        cam->transform()->setPosition(assets.startPosition + rest.positionOffSet);
        cam->transform()->setEulerAngles(rest.rotationOffSet);
    }
    return runner;
}

// A null runner gives a default RunnerParts. The camera is a separate object, so it is not among
// the parts.
RunnerParts PartsOf(engine::GameObject* runner) {
    RunnerParts p;
    if (!runner) return p;
    p.controller = runner->GetComponent<InfiniteRunnerCharacterController>();
    p.body = runner->GetComponent<InfiniteRunnerPhysicsController>();
    p.mapper = runner->GetComponent<ActionDecisionMapper>();
    p.swipes = runner->GetComponent<Trevik::Input::Swipe::SwipeInputHandler>();
    p.input = runner->GetComponent<Trevik::Input::Swipe::InputHandler>();
    p.overrider = runner->GetComponent<InfiniteRunnerMovementOverriderController>();
    return p;
}
