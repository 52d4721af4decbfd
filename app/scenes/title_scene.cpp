// The title scene: the character on its runway, the play control, the language button with its
// popup, the pets button with the pet screens, and the run scene loading hidden underneath.
#include <memory>

#include "app/scene_managers.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/prompt_popups.h"
#include "app/scenes/scene_building.h"
#include "app/scenes/title_balance.h"
#include "app/scenes/title_missions.h"
#include "app/scenes/title_pets.h"
#include "app/scenes/title_service_controls.h"
#include "app/title_screen_group_manager.h"
#include "audio/sound_players.h"
#include "audio/sound_table.h"
#include "foundation/shared_assets.h"
#include "levels/environment/themed_scenery_content.h"
#include "levels/passage/passage_records.h"
#include "localization/localized_text.h"
#include "localization/popup/ui_language_changer_screen.h"
#include "pets/gallery/pet_detail_stage.h"
#include "platform/render.h"
#include "progression/title_mission_button.h"
#include "ui/ui_manager.h"

void BuildTitleScene(engine::Scene& scene) {
    using namespace scenes;
    using engine::Color;
    using engine::Shape;
    auto* root = scene.CreateObject("TitleRoot");
    root->AddComponent<SceneManager_Title>();
    root->AddComponent<SoundMusicPlayer>()->effect = SoundTable::Effect("music_title");

    // A little stage the character stands on, leading onto the track.
    auto* stage = scene.CreateObject("TitleStage");
    Primitive(scene, "Runway", Shape::Box, {0.95f, 0.85f, 0.55f}, {0, -0.5f, -8}, {4, 1, 16},
              stage->transform());
    Primitive(scene, "Hill", Shape::Sphere, {0.45f, 0.8f, 0.4f}, {-7, -3, 6}, {12, 8, 12},
              stage->transform());
    Primitive(scene, "Hill2", Shape::Sphere, {0.5f, 0.85f, 0.45f}, {8, -3, 10}, {14, 9, 14},
              stage->transform());

    // Flowers, or the season's pumpkins or snowmen, beside the runway.
    BuildThemedScenery(stage, "TitleScenery", ThemedScenery::Shared().title);

    auto* player = scene.CreateObject("TitlePlayer");
    player->transform()->setPosition({0, 0.5f, -14});
    player->transform()->setLocalScale(engine::Vec3(1.3f));
    Primitive(scene, "Body", Shape::Capsule, {1.0f, 0.45f, 0.35f}, {0, 0, 0}, {0.7f, 0.45f, 0.7f},
              player->transform());
    Primitive(scene, "Head", Shape::Sphere, {1.0f, 0.85f, 0.7f}, {0, 0.9f, 0}, engine::Vec3(0.6f),
              player->transform());

    auto* cam = scene.CreateObject("TitleCamera");
    cam->transform()->setPosition({2.5f, 2.2f, -19});
    cam->transform()->setRotation(engine::QuatFromEuler({12, -20, 0}));
    cam->AddComponent<engine::Camera>();

    auto* ui = scene.CreateObject("TitleUI");
    auto* name = Label(scene, "TitleName", {0, 260, engine::kUiWidth, 200}, "", 150, ui->transform());
    name->textColor = {1, 1, 1, 1};
    name->gameObject()->AddComponent<LocalizedText>()->SetOnlyFontText("Tumbleway");
    auto* group = root->AddComponent<TitleScreenGroupManager>();
    auto* play = Button(
        scene, "play", {290, 1500, 500, 180}, "", {0.3f, 0.75f, 0.35f, 1}, [group] { group->StartGame(); },
        ui->transform());
    play->gameObject()->AddComponent<LocalizedText>()->SetLocalizedText("UITitleScreen/Play");

    // The language popup opens over the title from a button of its own.
    RegisterLanguagePopupView();
    auto* popups = ui->CreateChild("TitleInterface");
    auto* views = popups->AddComponent<Trevik::UI::UIManager>();
    views->screenLayer = popups->CreateChild("ScreenLayer")->transform();
    views->overlayLayer = popups->CreateChild("OverlayLayer")->transform();
    auto* language = Button(
        scene, "language", {340, 1720, 400, 130}, "", {0.35f, 0.6f, 0.95f, 1},
        [views, popup = std::make_shared<ResourceAsset>("ui/views/language_popup.json")] {
            views->ShowUIView(*popup);
        },
        ui->transform());
    language->textSize = 56;
    language->gameObject()->AddComponent<LocalizedText>()->SetLocalizedText("UITitleScreen/Language");
    // The daily mission's button; the popup it opens tells it whenever the mission changes.
    TitleMissionButton* missions = BuildTitleMissions(scene, ui->transform(), views);
    Bind(root, SharedNames::dailyMissionUpdated, [missions] { missions->Refresh(); });

    // The gem and token balances, which catch up as a reveal over the title counts a reward.
    BuildTitleBalances(scene, ui->transform());
    // Music and sound switches and the daily gift, until the settings popup and the shop exist.
    BuildTitleServiceControls(scene, ui->transform());
    // Asked once ever, a second after the title opens, of a player with more than four pets.
    root->AddComponent<RateUsManager>();
    Bind(root, SharedNames::ShowRateUsPopup, [&scene] { ShowRateUsPopup(scene); });
    // The pets button, the pet screens and the stage the detail screen shows its pet on; while a
    // pet is shown the title's own objects step aside (its interface root stays).
    PetDetailManager* petStage = BuildTitlePets(scene, ui->transform(), views);
    std::vector<engine::Ref<engine::GameObject>> hiddenByStage = {engine::Ref<engine::GameObject>(stage),
                                                                  engine::Ref<engine::GameObject>(player),
                                                                  engine::Ref<engine::GameObject>(cam)};
    for (engine::Transform* child : ui->transform()->children())
        if (child != popups->transform()) hiddenByStage.emplace_back(child->gameObject());
    petStage->onStageShown = [hiddenByStage](bool shown) {
        for (const auto& obj : hiddenByStage)
            if (obj) obj->SetActive(!shown);
    };

    group->titlePlayer = player->transform();
    group->toDisable = {stage, player, ui, cam};
    group->runwayPath =
        engine::BezierPath::ThroughPoints({{0, 0.5f, -14}, {0, 0.9f, -8}, {0, 0.5f, -2}, {0, 0.5f, 0}});
    group->duration = 1.6f;
    group->allBonusSpeeds = {{1.6f, {0.0f, 0.3f}}};
    group->startGame = &SharedAssets::Event(SharedNames::StartGameEvent);
    // The run's slide carries the character from the runway onto the track.
    group->startPhase3Sequence = [] { passage_records::OverrideMovementInfo().StartPhase3Sequence(); };
    group->changeState = [player](TitleSlideState s) {
        // A crouch for the slide jump, standing tall while running.
        player->transform()->Find("Body")->setLocalScale(
            s == TitleSlideState::Running ? engine::Vec3(0.7f, 0.45f, 0.7f) : engine::Vec3(0.8f, 0.3f, 0.8f));
    };
}
