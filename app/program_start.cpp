#include "app/program_start.h"

#include "app/android_back.h"
#include "app/scenes/game_scene_builders.h"
#include "flow/game_session_manager.h"
#include "foundation/always_active_tracking.h"
#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "foundation/singleton_event_system.h"
#include "platform/preferences.h"
#include "platform/scene.h"

namespace GameProgram {

void Start(const std::string& firstScene) {
    // First touch loads the save store before anything reads it.
    Trevik::SaveLoad::SaveDataManager::ReadInt(Trevik::SaveLoad::SaveDataManager::versionControlKey);
    GameSessionManager::LoadAllData();
    Trevik::SaveLoad::AlwaysActiveTracking::EnsureExists();
    AndroidBackInputManager::EnsureExists();
    SingletonEventSystem::EnsureExists();
    RegisterGameScenes();
    if (!engine::SceneManager::LoadScene(firstScene)) {
        Logger::LogError("Unknown scene " + firstScene + ", starting from Initial");
        engine::SceneManager::LoadScene("Initial");
    }
}

void SaveNow() {
    // Changes made while paused would otherwise wait for the game-time autosave.
    if (Trevik::SaveLoad::SaveDataManager::CheckAllChecks()) Trevik::SaveLoad::SaveDataManager::Save();
    // Keys kept directly in the preference store (worlds seen) are flushed too.
    engine::Preferences::Save();
}

}  // namespace GameProgram
