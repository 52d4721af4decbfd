// The run scene: the flow controller and its rule, the runner, the track, the session tracker
// and the in-run screens. Which response answers which event is written out in WireRunScene
// below, in one place.
#include <string>

#include "app/game_scenes.h"
#include "app/run_assets.h"
#include "app/scene_managers.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/run_environment.h"
#include "app/scenes/run_obstacles.h"
#include "app/scenes/run_passage.h"
#include "app/scenes/run_pets.h"
#include "app/scenes/run_pick_ups.h"
#include "app/scenes/run_screens.h"
#include "app/scenes/scene_building.h"
#include "app/transition.h"
#include "audio/game_sounds.h"
#include "audio/sound_players.h"
#include "audio/sound_table.h"
#include "flow/game_manager.h"
#include "flow/game_play_session_tracker.h"
#include "flow/screens/ui_game_revive_screen.h"
#include "flow/screens/ui_gameplay_screen.h"
#include "flow/time_scale_controller.h"
#include "levels/environment/level_environment_manager.h"
#include "levels/level_content.h"
#include "levels/streaming/level_object_lookup.h"
#include "levels/streaming/track_builder.h"
#include "outfits/outfit_bonus_applier.h"
#include "outfits/trial_manager.h"
#include "pets/companion/runner_pet_manager.h"
#include "pets/pet_collection_manager.h"
#include "pets/pet_ui_token_bar.h"
#include "pets/static_local_pet_manager.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "progression/booster_popup_controller.h"
#include "progression/outfit_run_record.h"
#include "progression/progression_views.h"
#include "progression/ui_booster_popup.h"
#include "run_objects/obstacles/interactable_sound.h"
#include "run_objects/pick_ups/consumable_pick_up_collector.h"
#include "run_objects/pick_ups/gem_manager.h"
#include "run_objects/power_ups/base_power_up.h"
#include "run_objects/power_ups/power_up_table.h"
#include "run_objects/power_ups/power_up_ui_manager.h"
#include "run_objects/power_ups/shield_power_power_up.h"
#include "runner/action_decision_mapper.h"
#include "runner/camera/camera_content.h"
#include "runner/camera/camera_walks.h"
#include "runner/infinite_runner_character_controller.h"
#include "runner/infinite_runner_physics_controller.h"
#include "runner/input_handler.h"
#include "runner/movement_overrider_controller.h"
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
    TrackSystem* track = nullptr;
    RunPassage passage;
    LevelEnviornmentManager* environment = nullptr;
    RunPets pets;
    /// The run is paused while the reveal shows a pet won in it.
    bool pausedForReveal = false;
    BoosterPopupController* booster = nullptr;
};

// The runner's voice when a prop falls in front of it.
const InteractableSound kRunnerFallingPropVoice{"runner_whoa", 0.8f};

// Leaving the run: back to the title through the scene change.
void ReturnToTitle(engine::Scene& scene) {
    engine::Time::setTimeScale(1);
    StaticTimeScaleController::CancelTimeUpdate();
    Transition::Create(scene)->LoadLevel(GameScenes::TitleScene, GameScenes::RunnerGameScene);
}

// At a keyboard, H causes a hard hit (so the lives rule can be tried without an obstacle).
class DebugHardHitKey : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::H) && CurrentRunState() == RunState::Running)
            SharedAssets::Event(SharedNames::OnHardHit).Raise();
    }
};

// What the run sounds like: each world's music, the token chime, gems, hits, the runner's moves and
// the power-ups' ends.
void WireRunSounds(RunScene& rs, engine::GameObject* wiring) {
    using scenes::Bind;
    namespace N = SharedNames;
    auto* music = wiring->AddComponent<SoundWorldPlayer>();
    music->playOnAwake = false;
    for (const auto& [world, effect] : SoundTable::WorldMusic()) music->allWorldMusic.Add(world, effect);
    if (LevelManager* levels = rs.track->levelManager) {
        music->currentWorld = [levels] {
            return levels->currentWorld ? levels->currentWorld->name : std::string();
        };
        levels->OnNewWorldSpawned.AddListener(
            [music = engine::Ref<SoundWorldPlayer>(music)](const SO_WorldDataTypes* world) {
                if (music && world) music->NewWorldSelected(world->name);
            });
    }
    auto* chime = wiring->AddComponent<SoundEffect_TokenPlayer>();
    chime->effect = SoundTable::Effect("token");
    chime->resetTimer = 1;
    if (GameEvent* token = rs.pickUps.tokenCollected) Bind(wiring, *token, [chime] { chime->PlaySound(); });
    if (GameEvent* gem = rs.pickUps.gemCollected) Bind(wiring, *gem, [] { GameSounds::Play("gem"); });
    Bind(wiring, N::OnHardHit, [] { GameSounds::Play("hard_hit"); });
    Bind(wiring, N::OnSoftHit, [] { GameSounds::Play("soft_hit"); });
    Bind(wiring, N::OnActionStarted_Jump, [] { GameSounds::Play("jump"); });
    Bind(wiring, N::OnActionStarted_Slide, [] { GameSounds::Play("slide"); });
    Bind(wiring, N::OnActionStarted_MoveLeft, [] { GameSounds::Play("lane_change"); });
    Bind(wiring, N::OnActionStarted_MoveRight, [] { GameSounds::Play("lane_change"); });
    Bind(wiring, N::ShieldUsed, [] { GameSounds::Play("shield_break"); });
    Bind(wiring, N::FlyingLanding, [] { GameSounds::Play("flying_land"); });
    Bind(wiring, N::PlayerRevived, [] { GameSounds::Play("revive"); });
    for (const RunPowerUp& p : rs.pickUps.all)
        if (p.row) Bind(wiring, *p.row->ended, [] { GameSounds::Play("power_up_end"); });
}

// The booster popup's controller, its view, and the event that starts each power-up it offers.
void AddRunBooster(engine::GameObject& managers, RunScene& rs) {
    RegisterProgressionViews();
    rs.booster = managers.AddComponent<BoosterPopupController>();
    rs.booster->canOpen = [] { return CurrentRunState() == RunState::Running; };
    rs.screens.manager->views.booster = ResourceAsset{"ui/views/booster_popup.json"};
    auto created = std::move(rs.screens.manager->onViewCreated);
    rs.screens.manager->onViewCreated = [created, &rs](Trevik::UI::UIView& view) {
        if (created) created(view);
        if (auto* popup = dynamic_cast<UI_BoosterPopup*>(&view))
            for (const RunPowerUp& p : rs.pickUps.all)
                if (p.collected) popup->pickUpTypeToEventTable.emplace_back(p.row->kind, p.collected);
    };
}

void WireRunScene(RunScene& rs, engine::GameObject* wiring) {
    using scenes::Bind;
    namespace N = SharedNames;
    // The run begins when the title hands over (or at once when the scene is opened directly).
    Bind(wiring, N::StartGameEvent, [&rs] { rs.root->ShowAllObjects(); });
    Bind(wiring, N::GameInitializeEvent, [&rs] { rs.game->StartGame(); });
    Bind(wiring, N::GameReadyEvent, [&rs] {
        rs.track->StartRun();            // the ground first, then the runner on it
        rs.environment->SetupManager();  // the first world's look, then every world change
        rs.tracker->StartTracking();
        rs.runner.controller->StartRun();
        rs.runner.input->UnLockInputs();
        rs.screens.manager->Setup();
        rs.pets.manager->GameStarted();
        rs.pets.trial->RunStarted();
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
    if (GameEvent* token = rs.pickUps.tokenCollected) {
        Bind(wiring, *token, [&rs] { rs.tracker->OnPetTrailTokenCollected(); });
        Bind(wiring, *token, [&rs] { rs.pets.manager->OnPetTrailTokenCollect(); });
    }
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
        Bind(wiring, *p.collected, [&rs, p] {
            if (PowerUpUIManager* timer = rs.screens.powerUpTimer.get()) (timer->*p.row->showOnTimer)();
        });
    }
    // Pets: tokens fill the meter (not while flying); a full meter sends a carrier and the in-run
    // screen's meter says so; catching it pauses the run while the reveal shows the win, and the
    // reveal's end resumes it through the resume count-down.
    Bind(wiring, N::OnPowerUpStarted_flying, [&rs] { rs.pets.manager->PlayerIsFlying(); });
    Bind(wiring, N::FlyingLanding, [&rs] { rs.pets.manager->PlayerFlyingLanded(); });
    Bind(wiring, N::petTokenMeterUpdated, [&rs] { rs.pets.RefreshMeter(); });
    Bind(wiring, N::tokensAdded, [&rs] { rs.pets.RefreshMeter(); });
    Bind(wiring, N::petCarrierSpawned, [&rs] {
        if (UIGameplayScreen* screen = rs.screens.manager->GameplayScreen()) screen->SetupFullPetMeter();
        rs.pets.RefreshMeter();
    });
    rs.pets.manager->petWon = [&rs] { rs.tracker->PetsCollected(); };
    Bind(wiring, N::runnerPetChanged, [&rs] { rs.pets.companion->LoadRunningPet(); });
    Bind(wiring, N::petCarrierCollected, [&rs] {
        if (UIGameplayScreen* screen = rs.screens.manager->GameplayScreen()) screen->RevertFullPetMeter();
        rs.pets.RefreshMeter();
        if (CurrentRunState() != RunState::Running) return;
        rs.game->PauseGame();
        rs.tracker->PauseTracking();
        rs.pausedForReveal = true;
    });
    Bind(wiring, N::endCollectionEvent, [&rs] {
        if (!rs.pausedForReveal) return;
        rs.pausedForReveal = false;
        rs.tracker->ResumeTracking();
        rs.screens.manager->ResumeScreen();
    });
    // The shield's clearing flashes the screen; the flying runner's descent clears its landing.
    Bind(wiring, N::FlashScreen, [&rs] { rs.screens.manager->ShowUIFlashPopup(); });
    Bind(wiring, N::FlyingClearArea, [&rs] { rs.pickUps.shield->FlyingAreaClear(); });
    // The portal passage and the slide into a world, in the order they come. A run opens with the
    // slide too (the title starts it).
    Bind(wiring, N::startSlidePreSequence, [&rs] { rs.passage.camera->SetManualCamera(); });
    Bind(wiring, N::repositionWorld, [&rs] { rs.track->levelManager->RepositionNewWorld(); });
    Bind(wiring, N::showSlideTransitionEnviornment, [&rs] { rs.passage.slideEnvironment->SetActive(true); });
    Bind(wiring, N::midSlideTransition, [&rs] {
        rs.runner.overrider->LockCharacter();
        rs.runner.input->LockInputs();
        rs.passage.slideEnvironment->SetActive(true);
    });
    Bind(wiring, N::PortalHit, [&rs] {
        rs.track->levelManager->OnPortalHit();
        rs.tracker->PortalUsed();
    });
    Bind(wiring, N::endTransition, [&rs] {
        rs.passage.slideEnvironment->SetActive(false);
        rs.track->levelManager->OnEndSlide();
        rs.runner.overrider->UnLockCharacter();
        rs.runner.input->UnLockInputs();
        rs.passage.camera->SetStaticCamera();
    });
    // The flying power-up's camera.
    Bind(wiring, N::CameraFlyingState, [&rs] { rs.passage.camera->SetFlyingCamera(); });
    Bind(wiring, N::CameraStaticState, [&rs] { rs.passage.camera->SetStaticCamera(); });
    // A level loading: pick-ups still flying in are let go.
    Bind(wiring, N::LevelPrepared, [&rs] { rs.pickUps.consumables->LoadingLevel(); });
    // Levels: each spawner crossing is a level passed.
    Bind(wiring, N::SpawnerHitBySomething, [&rs] { rs.tracker->OnMoveToNewLevel(); });

    // The run is lost: the runner stops, the record waits for the revive offer's answer.
    Bind(wiring, N::GameOverEvent, [&rs] {
        rs.runner.controller->EndRun();
        rs.runner.input->LockInputs();
        rs.tracker->PauseTracking();
        rs.pets.manager->RecordCurrentState();  // the meter carries over to the next run
    });
    Bind(wiring, N::ShowReviveEvent, [&rs] { rs.screens.manager->GameRevive(); });
    Bind(wiring, N::ShowEndGameEvent, [&rs] { rs.screens.manager->GameOver(); });
    Bind(wiring, N::ReviveGameOverEvent, [&rs] { rs.screens.manager->GameOver(); });
    // A gem spend the balance does not cover, and its answer going away.
    Bind(wiring, N::NotEnoughCurrencyEvent, [&rs] { rs.screens.manager->ShowNotEnoughGemsPopup(); });
    Bind(wiring, N::NotEnoughGemsDismissed, [&rs] {
        if (UIGameReviveScreen* revive = rs.screens.manager->ReviveScreen()) revive->ResetTimer();
    });
    // A paid revive: counted, the runner back on its lane facing a cleared stretch (the obstacle
    // that stopped it is gone), the rule armed again, then play restarts in slow motion.
    Bind(wiring, N::PlayerRevived, [&rs] { rs.tracker->Revived(); });
    Bind(wiring, N::GameContinuedEvent, [&rs] {
        rs.runner.controller->ResetPositions();
        const engine::Vec3 at = rs.runner.controller->transform()->position();
        rs.pickUps.shield->DestroyAllAround({at.x, 0, at.z});
        rs.game->RestartGame();
        rs.tracker->ResumeTracking();
        rs.runner.controller->StartRun();
        rs.runner.input->UnLockInputs();
    });
    Bind(wiring, N::GameDelayResumeEvent, [&rs] { rs.game->ResumeDelayGame(); });
    // The game-over screen is up: the run joins the records, once.
    Bind(wiring, N::OnEndgameShown, [&rs] { rs.tracker->StopTracking(); });

    // Pause, resume, home.
    Bind(wiring, N::PauseGameEvent, [&rs] {
        if (CurrentRunState() != RunState::Running) return;
        rs.game->PauseGame();
        rs.tracker->PauseTracking();
        rs.pets.manager->RecordCurrentState();
        rs.screens.manager->UIUIPausePopup_Popup();
    });
    Bind(wiring, N::ResumeGameEvent, [&rs] {
        rs.tracker->ResumeTracking();
        rs.game->ResumeDelayGame();
    });
    // Leaving from the pause screen records the run as it stands.
    Bind(wiring, N::ReturnHomeEvent, [&rs] {
        rs.tracker->StopTracking();
        SetRunState(RunState::Ended);
    });
    // The resume count-down's end, and the in-run screen coming back.
    Bind(wiring, N::ShowMainScreenEvent, [&rs] { rs.game->ResumeDelayGame(); });
    Bind(wiring, N::ShowGameMenuScreenEvent, [&rs] { rs.screens.manager->Setup(); });
    // The worn outfit's bonuses: when the runner is built and whenever the worn outfit changes.
    ApplyWornOutfitBonuses();
    Bind(wiring, N::updateRunnerOutfit, [] { ApplyWornOutfitBonuses(); });
    // Outfit missions count the outfits worn at a run's start.
    Bind(wiring, N::GameReadyEvent, [] { RecordWornOutfitAtRunStart(); });
    WireRunSounds(rs, wiring);
    // The run-start booster: offered a second into the run, it pauses the run while it is up and
    // hands it to the resume count-down when it closes.
    Bind(wiring, N::GameReadyEvent, [&rs] { rs.booster->ShowPopup(); });
    Bind(wiring, N::ShowBoosterPopup, [&rs] { rs.screens.manager->ShowUIBoosterPopup(); });
    Bind(wiring, N::pausedEvent, [&rs] { rs.game->PauseGame(); });
    Bind(wiring, N::resumeDelayEvent, [&rs] { rs.screens.manager->ResumeScreen(); });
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
    rs->game->resumeBackingMusic = [](float seconds) { GameSounds::ResumeTimeBackingMusic(seconds); };

    RunnerAssets runnerAssets = RunnerAssets::FromShared();
    runnerAssets.session = &RunAssets::Session();
    runnerAssets.startPosition = {0, 0.5f, 0};
    // The crash report names the level block the obstacle was placed from, and its model.
    runnerAssets.levelBlockOf = LevelBlockOf;
    runnerAssets.obstacleKindOf = ObstacleKindOf;
    // Under the title the run opens with the slide, which hands the camera over; opened directly
    // there is no slide, and the camera starts behind the runner.
    if (!StaticSceneManager::launchedInTitle)
        runnerAssets.startingCameraState = &CameraContent::Shared().states._staticCameraState;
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

    BuildRunScreens(scene, rs->screens, [&scene] { ReturnToTitle(scene); });
    AddRunBooster(*managers, *rs);

    // Hidden while the title sits on top; shown when the run starts.
    engine::GameObject* runnerCamera = scene.Find("RunnerCamera");
    rs->root->allObjectsToDisable = {runnerObj};
    if (runnerCamera) rs->root->allObjectsToDisable.push_back(runnerCamera);
    rs->track = CreateTrack(scene, runnerObj->transform());
    rs->environment =
        BuildRunEnvironment(scene, runnerObj->transform(), runnerCamera ? runnerCamera->transform() : nullptr,
                            rs->track->levelManager);
    rs->passage = BuildRunPassage(scene, {runnerObj, rs->runner, runnerCamera, rs->track->levelManager,
                                          rs->tracker, StaticLevelContent().FindPortalElement("portal")});
    rs->track->SetPlacementHook([pickUps = rs->pickUps.placementHook, portals = rs->passage.dressPortal](
                                    engine::GameObject* placed, const LevelSegment::ParsedObject& object) {
        pickUps(placed, object);
        DressObstacle(placed, object);
        portals(placed, object);
    });
    AddObstacleSensor(runnerObj);
    rs->pets = AddRunPets(managers, *rs->track);
    rs->root->allObjectsToDisable.push_back(AddRunCompanion(scene, rs->pets, rs->runner, *rs->content));
    // The pet meter rides on the in-run screen each time that screen opens.
    rs->screens.manager->onViewCreated = [build = rs->screens.manager->onViewCreated,
                                          rs](Trevik::UI::UIView& view) {
        if (build) build(view);
        if (auto* gameplay = dynamic_cast<UIGameplayScreen*>(&view)) rs->pets.AttachMeter(*gameplay);
    };
    // Worlds open up as the collection grows.
    rs->track->scaler.ownedPets = [] { return StaticLocalPetManager::OwnedCount(); };
    rs->root->hideObjects = rs->track->gameObject();

    WireRunScene(*rs, scene.CreateObject("Wiring"));
}
