// The run scene: the flow controller and its rule, the runner, the track, the session tracker
// and the in-run screens. Which response answers which event is written out in WireRunScene
// below, in one place.
#include <string>

#include "app/run_assets.h"
#include "app/scene_managers.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/run_obstacles.h"
#include "app/scenes/run_pick_ups.h"
#include "app/scenes/run_screens.h"
#include "app/scenes/scene_building.h"
#include "app/scenes/screen_flash.h"
#include "app/transition.h"
#include "flow/game_manager.h"
#include "flow/game_play_session_tracker.h"
#include "flow/time_scale_controller.h"
#include "levels/streaming/level_object_lookup.h"
#include "levels/streaming/track_builder.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "run_objects/obstacles/interactable_sound.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/gem_manager.h"
#include "run_objects/power_ups/base_power_up.h"
#include "run_objects/power_ups/power_up_table.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "runner/action_decision_mapper.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/input_handler.h"
#include "runner/runner_factory.h"
#include "runner/runner_layers.h"

namespace {

struct RunScene {
    SceneManager_Runner* root = nullptr;
    GameManager* game = nullptr;
    StandardGameRule* rule = nullptr;
    GamePlaySessionTracker* tracker = nullptr;
    RunnerParts runner;
    RunnerContent* content = nullptr;
    RunPickUps pickUps;
    RunScreens screens;
    PowerUpUIManager* powerUpTimer = nullptr;
    ScreenFlash* flash = nullptr;
    TrackSystem* track = nullptr;
};

// The runner's voice when a prop falls in front of it.
const InteractableSound kRunnerFallingPropVoice{"runner_whoa", 0.8f};

// Leaving the run: back to the title through the scene change.
void ReturnToTitle(engine::Scene& scene) {
    engine::Time::setTimeScale(1);
    StaticTimeScaleController::CancelTimeUpdate();
    Transition::Create(scene)->LoadLevel(GameScenes::TitleScene, GameScenes::RunnerGameScene);
}

class RunOverFlow : public engine::Component {
public:
    engine::Task ShowThenLeave(RunScene* rs) {
        rs->screens.endCard->SetActive(true);
        rs->screens.hud->SetActive(false);
        co_await engine::WaitRealSeconds(1.5);
        ReturnToTitle(*gameObject()->scene());
    }
};

// At a keyboard, H causes a hard hit (so the lives rule can be tried without an obstacle).
class DebugHardHitKey : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::H) && CurrentRunState() == RunState::Running)
            SharedAssets::Event(SharedNames::OnHardHit).Raise();
    }
};

// The run display: score, tokens and gems (the power-up timer shows the power-up's time).
class ScoreDisplay : public engine::Component {
public:
    engine::UiElement* label = nullptr;
    engine::UiElement* counts = nullptr;
    void Update() override {
        const GameSessionData* rec = RunAssets::Session().GameSession();
        if (!rec) return;
        // The texts are rebuilt only when a figure changes: most frames change none.
        if (label && rec->Score != shownScore_) label->text = std::to_string(shownScore_ = rec->Score);
        if (counts && (rec->PetTrailTokensCollected != shownTokens_ || rec->gemsCollected != shownGems_))
            counts->text = "Tokens " + std::to_string(shownTokens_ = rec->PetTrailTokensCollected) +
                           "   Gems " + std::to_string(shownGems_ = rec->gemsCollected);
    }

private:
    int32_t shownScore_ = -1, shownTokens_ = -1, shownGems_ = -1;
};

void WireRunScene(RunScene& rs, engine::GameObject* wiring, engine::Scene& scene) {
    using scenes::Bind;
    namespace N = SharedNames;
    // The run begins when the title hands over (or at once when the scene is opened directly).
    Bind(wiring, N::StartGameEvent, [&rs] { rs.root->ShowAllObjects(); });
    Bind(wiring, N::GameInitializeEvent, [&rs] { rs.game->StartGame(); });
    Bind(wiring, N::GameReadyEvent, [&rs] {
        rs.track->StartRun();  // the ground first, then the runner on it
        rs.tracker->StartTracking();
        rs.runner.controller->StartRun();
        rs.runner.input->UnLockInputs();
    });
    // Swipes become action decisions.
    Bind(wiring, N::SwipeLeft, [&rs] { rs.runner.mapper->MapAction(rs.content->moveLeft); });
    Bind(wiring, N::SwipeRight, [&rs] { rs.runner.mapper->MapAction(rs.content->moveRight); });
    Bind(wiring, N::SwipeUp, [&rs] { rs.runner.mapper->MapAction(rs.content->jump); });
    Bind(wiring, N::SwipeDown, [&rs] { rs.runner.mapper->MapAction(rs.content->slide); });
    // Hits and the end of the run.
    // A hard hit costs the life unless the shield takes it (the shield then ends). A runner that
    // has left the track is beyond the shield's help: the shield ends first, so the hit counts.
    Bind(wiring, N::OnHardHit, [&rs] {
        rs.tracker->HardHit();
        if (rs.runner.body->fellOut) rs.pickUps.shield->RunnerLeftTrack();
        rs.rule->LiveLost();
        rs.pickUps.shield->OnCharacterHardHitEvent();
    });
    Bind(wiring, N::OnSoftHit, [&rs] {
        rs.tracker->SoftHit();
        rs.runner.controller->InverseActions();
    });
    // A prop falling in front of the runner: the runner calls out.
    Bind(wiring, N::ObjectFallingCharacterSound, [] { kRunnerFallingPropVoice.Play(false); });
    // Obstacles jumped over and slid under.
    Bind(wiring, N::OnObstacleJumped, [&rs] { rs.tracker->ObstaclesJumped(); });
    Bind(wiring, N::OnObstacleSlid, [&rs] { rs.tracker->ObstaclesSlide(); });
    // Pick-ups: counted by the tracker, gems kept. The events are the ones the pick-up table
    // gives the collectors for each kind.
    if (GameEvent* token = rs.pickUps.tokenCollected)
        Bind(wiring, *token, [&rs] { rs.tracker->OnPetTrailTokenCollected(); });
    if (GameEvent* gem = rs.pickUps.gemCollected)
        Bind(wiring, *gem, [&rs] {
            rs.pickUps.gems->GemCollected();
            rs.tracker->GemsCollected();
        });
    // Each power-up's pick-up starts it, is counted, and shows it on the timer.
    for (const RunPowerUp& p : rs.pickUps.all) {
        if (!p.collected) continue;
        Bind(wiring, *p.collected, [&rs, p] {
            p.component->Activate();
            (rs.tracker->*p.row->countPickUp)();
        });
        Bind(wiring, *p.collected, [&rs, p] { (rs.powerUpTimer->*p.row->showOnTimer)(); });
    }
    // The shield's clearing flashes the screen; the flying runner's descent clears its landing.
    Bind(wiring, N::FlashScreen, [&rs] { rs.flash->Flash(); });
    Bind(wiring, N::FlyingClearArea, [&rs] { rs.pickUps.shield->FlyingAreaClear(); });
    Bind(wiring, N::GameOverEvent, [&rs] {
        rs.runner.controller->EndRun();
        rs.runner.input->LockInputs();
        rs.tracker->StopTracking();
    });
    // No revive screen yet: an offered revive and the final loss both end the run.
    auto* endFlow = wiring->AddComponent<RunOverFlow>();
    Bind(wiring, N::ShowReviveEvent, [&rs, endFlow] { endFlow->tasks().Start(endFlow->ShowThenLeave(&rs)); });
    Bind(wiring, N::ShowEndGameEvent,
         [&rs, endFlow] { endFlow->tasks().Start(endFlow->ShowThenLeave(&rs)); });
    // A level loading: pick-ups still flying in are let go.
    Bind(wiring, N::LevelPrepared, [&rs] { rs.pickUps.consumables->LoadingLevel(); });
    // Levels: each spawner crossing is a level passed.
    Bind(wiring, N::SpawnerHitBySomething, [&rs] { rs.tracker->OnMoveToNewLevel(); });
    // Pause, resume, home.
    Bind(wiring, N::PauseGameEvent, [&rs] {
        if (CurrentRunState() != RunState::Running) return;
        rs.game->PauseGame();
        rs.tracker->PauseTracking();
        rs.screens.pausePanel->SetActive(true);
    });
    Bind(wiring, N::ResumeGameEvent, [&rs] {
        rs.screens.pausePanel->SetActive(false);
        rs.tracker->ResumeTracking();
        rs.game->ResumeDelayGame();
    });
    Bind(wiring, N::ReturnHomeEvent, [&rs, &scene] {
        rs.screens.pausePanel->SetActive(false);
        rs.tracker->StopTracking();
        SetRunState(RunState::Ended);
        ReturnToTitle(scene);
    });
}

}  // namespace

void BuildRunScene(engine::Scene& scene) {
    using namespace scenes;
    // The run scene's parts live as long as the scene; the wiring captures this record.
    auto* holder = scene.CreateObject("GameRoot");
    auto* rs = new RunScene();
    struct Owner : engine::Component {
        std::unique_ptr<RunScene> scene;
    };
    holder->AddComponent<Owner>()->scene.reset(rs);

    rs->root = holder->AddComponent<SceneManager_Runner>();
    rs->root->GameInitializeEvent = &SharedAssets::Event(SharedNames::GameInitializeEvent);
    rs->root->endTransition = &SharedAssets::Event(SharedNames::EndTransitionEvent);

    auto* managers = scene.CreateObject("GameManager");
    rs->rule = managers->AddComponent<StandardGameRule>();
    rs->rule->maxLive = 1;
    rs->rule->avoidCollision = &SharedAssets::Bool(SharedNames::AvoidCollision);
    rs->game = managers->AddComponent<GameManager>();
    rs->game->sessionData = &RunAssets::Session();
    rs->game->gameReadyEvent = &SharedAssets::Event(SharedNames::GameReadyEvent);
    rs->game->gameRunningEvent = &SharedAssets::Event(SharedNames::GameRunningEvent);
    rs->game->gameOverEvent = &SharedAssets::Event(SharedNames::GameOverEvent);
    rs->game->showEndGameEvent = &SharedAssets::Event(SharedNames::ShowEndGameEvent);
    rs->game->showReviveEvent = &SharedAssets::Event(SharedNames::ShowReviveEvent);
    rs->game->showGameMenuScreen = &SharedAssets::Event(SharedNames::ShowGameMenuScreenEvent);
    rs->game->gameRule = rs->rule;

    RunnerAssets runnerAssets = RunnerAssets::FromShared();
    runnerAssets.session = &RunAssets::Session();
    runnerAssets.startPosition = {0, 0.5f, 0};
    // The crash report names the level block the obstacle was placed from, and its model.
    runnerAssets.levelBlockOf = LevelBlockOf;
    runnerAssets.obstacleKindOf = ObstacleKindOf;
    rs->content = runnerAssets.content;
    auto* runnerObj = CreateRunner(scene, runnerAssets);
    runnerObj->setName("Runner");
    rs->runner = PartsOf(runnerObj);
    managers->AddComponent<DebugHardHitKey>();
    rs->pickUps = AddRunPickUps(runnerObj, rs->runner);

    rs->tracker = managers->AddComponent<GamePlaySessionTracker>();
    rs->tracker->sessionData = &RunAssets::Session();
    rs->tracker->character = engine::Ref<engine::GameObject>(runnerObj);
    // Tokens picked up while double tokens runs count twice.
    rs->tracker->DoublePetTokenBoosterActive = &SharedAssets::Bool(SharedNames::DoublePetTokenBoosterActive);

    rs->screens = BuildRunScreens(scene);
    auto* display = managers->AddComponent<ScoreDisplay>();
    display->label = rs->screens.score;
    display->counts = rs->screens.counts;
    rs->powerUpTimer = AddPowerUpTimerDisplay(scene, rs->screens.hud->transform());
    rs->flash = managers->AddComponent<ScreenFlash>();
    rs->flash->overlay = rs->screens.flash;

    // Hidden while the title sits on top; shown when the run starts.
    rs->root->allObjectsToDisable = {rs->screens.hud, runnerObj};
    if (auto* runnerCamera = scene.Find("RunnerCamera"))
        rs->root->allObjectsToDisable.push_back(runnerCamera);
    rs->track = CreateTrack(scene, runnerObj->transform());
    rs->track->SetPlacementHook([pickUps = rs->pickUps.placementHook](
                                    engine::GameObject* placed, const LevelSegment::ParsedObject& object) {
        pickUps(placed, object);
        DressObstacle(placed, object);
    });
    AddObstacleSensor(runnerObj);
    rs->root->hideObjects = rs->track->gameObject();

    WireRunScene(*rs, scene.CreateObject("Wiring"), scene);
}
