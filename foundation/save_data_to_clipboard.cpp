/*
 * Runs a full Save() to get the text, so taking a copy also clears the store's dirty flags.
 */
#include "foundation/save_data_to_clipboard.h"

#include "foundation/logger.h"
#include "foundation/save_data_manager.h"

namespace Trevik::SaveLoad {

std::string SaveDataToClipboard::CopyToClipboard() {
    std::string blob = SaveDataManager::Save();
    Logger::Log("Save data (no clipboard service, logged instead): " + blob);
    return blob;
}

}  // namespace Trevik::SaveLoad
