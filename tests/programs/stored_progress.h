#pragma once
// What a data folder holds, read the way the game reads it at start: the blob's check, the gem
// and token balances, the pets owned, the lifetime record, and any copies the store kept of data
// it could not use.
#include <string>

#include "economy/static_consumable_game_data.h"
#include "flow/game_session_manager.h"
#include "foundation/process_reset.h"
#include "foundation/save_data_manager.h"
#include "pets/static_local_pet_manager.h"
#include "platform/preferences.h"
#include "support/save_store_fixture.h"

struct StoredProgress {
    /// "" when the store holds a blob the game takes whole; otherwise what is wrong.
    std::string problem;
    int32_t gems = 0;
    /// A pet won is stored at once: it is progress a kill must not lose.
    int32_t pets = 0;
    /// The token balance, which is the pet meter: it fills as tokens are collected and drops when a
    /// pet is won.
    int32_t tokens = 0;
    GameSessionData lifetime;
    /// Files the store writes when it has to drop something (a corrupt blob or file, a bad record).
    std::vector<std::string> keptCopies;
};

/// Reads `dir` without changing it, then puts every process-wide store back.
inline StoredProgress ReadStoredProgress(const std::string& dir) {
    StoredProgress p;
    engine::Preferences::SetDataDirectory(dir);
    Trevik::ResetProcessForTests();
    engine::Preferences::SetReadOnly(true);
    const std::string blob = engine::Preferences::GetString(Trevik::SaveLoad::SaveDataManager::SlotKey, "");
    p.problem = engine::Preferences::LoadProblem();
    if (p.problem.empty()) p.problem = Trevik::SaveLoad::SaveDataManager::CheckBlob(blob);
    if (p.problem.empty()) {
        auto handler = std::make_unique<Trevik::SaveLoad::MemorySaveDataHandler>();
        handler->slots[Trevik::SaveLoad::SaveDataManager::SlotKey] = blob;
        auto* memory = handler.get();
        Trevik::SaveLoad::SaveDataManager::SetHandlerForTests(std::move(handler));
        p.gems = StaticConsumableGameData::localData().currentHardCurrency;
        p.tokens = StaticConsumableGameData::localData().currentTokenCurrency;
        p.pets = StaticLocalPetManager::OwnedCount();
        p.lifetime = GameSessionManager::OverallGameSession();
        GameSessionManager::RecentSessions();
        GameSessionManager::GetDailyMissionData();
        for (const auto& b : memory->backups) p.keptCopies.push_back("record " + b.slotKey + ": " + b.text);
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos || name.find(".discarded-") != std::string::npos ||
            name.find(".bad-") != std::string::npos)
            p.keptCopies.push_back(name);
    }
    Trevik::ResetProcessForTests();  // the preference store stays pointed at `dir`, never at a real one
    return p;
}
