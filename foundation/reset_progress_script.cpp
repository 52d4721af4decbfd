/*
 * Empties the save store first, then the preference keys, including any blob that clearing has
 * just written there; the callbacks come last because they read the emptied data.
 */
#include "foundation/reset_progress_script.h"

#include "foundation/logger.h"
#include "foundation/save_data_manager.h"
#include "platform/preferences.h"

namespace Trevik::SaveLoad {

void ResetProgressScript::Execute() {
    ResetAllProgress();
}

void ResetProgressScript::ResetAllProgress() {
    SaveDataManager::ClearAllData();
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    SaveDataManager::RunReloadCallbacks();
    Logger::Log("Progress reset: save data and preferences cleared");
}

}  // namespace Trevik::SaveLoad
