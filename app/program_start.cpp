#include "app/program_start.h"

#include "app/android_back.h"
#include "app/initialize_manager.h"
#include "app/scenes/collection_scene.h"
#include "app/scenes/game_scene_builders.h"
#include "app/scenes/prompt_popups.h"
#include "audio/active_sound_system.h"
#include "audio/game_sounds.h"
#include "economy/collection_share_information.h"
#include "economy/consumable_game_data.h"
#include "economy/static_consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "flow/screens/ui_manager_in_game_screen.h"
#include "foundation/always_active_tracking.h"
#include "foundation/analytics_events.h"
#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "foundation/shared_assets.h"
#include "foundation/singleton_event_system.h"
#include "levels/environment/themed_visuals.h"
#include "outfits/static_local_outfit_data_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/preferences.h"
#include "platform/scene.h"
#include "progression/progression_views.h"
#include "progression/static_mission_local_data.h"
#include "services/analytic_manager.h"
#include "services/remote_config_updater.h"
#include "services/static_push_notification_system.h"
#include "services/static_rate_us_manager.h"
#include "services/static_remote_config_manager.h"
#include "services/trevik_ads.h"

namespace GameProgram {

void Start(const std::string& firstScene) {
    // A first start saves as it loads the store, as the outfits, the mission and the app-open flag
    // are stored and as the language is chosen: all of it reaches the disk in one save at the end.
    Trevik::SaveLoad::SaveBatch startUpSaves;
    // First touch loads the save store before anything reads it.
    Trevik::SaveLoad::SaveDataManager::ReadInt(Trevik::SaveLoad::SaveDataManager::versionControlKey);
    GameSessionManager::LoadAllData();
    // Remote values first: the outfits read theirs when they load. Start-up is the first use of
    // the pet and outfit stores, so a first start stores a new player's outfit at once.
    StaticRemoteConfigManager::SetupRemoteConfig();
    RemoteConfigUpdater::EnsureExists();
    // Every analytics event reaches the handlers, after the log on the device is cut to its
    // newest lines; the first start reports the app-open once.
    Trevik::Analytics::AnalyticManager::TrimFile();
    Trevik::Analytics::AnalyticManager::Connect();
    Trevik::Ads::TrevikAds::EnsureExists();
    StaticRateUsManager::SetStoreReview([](const StoreReviewTexts&) {
        if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) ShowStoreReview(*scene);
    });
    StaticThemedVisualSystem::SetRemoteLookup([](const std::string& key) -> std::optional<std::string> {
        const auto value = StaticRemoteConfigManager::GetConfigString(key);
        return value.found ? std::optional<std::string>(value.value) : std::nullopt;
    });
    static const bool duties = [] {
        // The seasonal theme is chosen when the splash ends, before the title shows.
        Initializemanager::startUpDuties().push_back(
            [] { StaticPushNotificationSystem::pushNotification().Setup(); });
        Initializemanager::startUpDuties().push_back(StaticThemedVisualSystem::SetThemedData);
        // The ads wrapper's readiness check begins preparing a rewarded video.
        Initializemanager::startUpDuties().push_back([] {
            if (auto* ads = Trevik::Ads::TrevikAds::instance()) ads->VideoIsReady();
        });
        return true;
    }();
    (void)duties;
    StaticLocalPetManager::allLoadedPets();
    StaticLocalOutfitDataManager::allLoadedOutfits();
    // A first start hands out the first daily mission and stores it at once; the splash's end
    // runs the roll-over check first of its duties.
    StaticMissionLocalData::Data();
    // The first start's app-open is reported once per installation; the flag lives in the
    // missions' record, which is stored at once.
    if (!StaticMissionLocalData::Daily().appOpenedFirstTime) {
        Trevik::Analytics::AnalyticManager::FirstOpen(StaticMissionLocalData::Daily().appOpenedFirstTime);
        StaticMissionLocalData::Serialize();
        Trevik::SaveLoad::SaveDataManager::Save();
    }
    [[maybe_unused]] static const bool missionDuty = [] {
        auto& startDuties = Initializemanager::startUpDuties();
        startDuties.insert(startDuties.begin(), [] { StaticMissionLocalData::CheckDailyMissionTimer(); });
        return true;
    }();
    Trevik::SaveLoad::AlwaysActiveTracking::EnsureExists();
    AndroidBackInputManager::EnsureExists();
    SingletonEventSystem::EnsureExists();
    // Sound before the first scene, whose music asks for it.
    ActiveSoundSystem::EnsureExists();
    GameSounds::SetWornCharacter(
        [] { return static_cast<int32_t>(StaticLocalOutfitDataManager::GetRunnerType()); });
    RegisterGameScenes();
    RegisterRunScreenViews();
    RegisterProgressionViews();
    // Spending reports go where every other analytics event goes.
    ConsumableGameData::SetAnalyticsSink([](const std::string& name, const engine::Json& parameters) {
        AnalyticsEvents::Log(name, parameters);
    });
    SharedCollectionInformation().loadCollectionScene = LoadCollectionScene;
    SharedCollectionInformation().showCollectionEvent =
        &SharedAssets::Event(SharedNames::showCollectionEvent);
    if (!engine::SceneManager::LoadScene(firstScene)) {
        Logger::LogError("Unknown scene " + firstScene + ", starting from Initial");
        engine::SceneManager::LoadScene("Initial");
    }
}

void SaveNow() {
    // The pet meter fills token by token in memory: its record is written here, and whenever the
    // run pauses, ends or reaches a pet.
    StaticConsumableGameData::SerializeLocalData();
    // Changes made while paused would otherwise wait for the game-time autosave.
    if (Trevik::SaveLoad::SaveDataManager::CheckAllChecks()) Trevik::SaveLoad::SaveDataManager::Save();
    // Keys kept directly in the preference store (worlds seen) are flushed too.
    engine::Preferences::Save();
    // On quit and when the game loses focus: nothing may wait in the background writer.
    engine::Preferences::Flush();
}

}  // namespace GameProgram
