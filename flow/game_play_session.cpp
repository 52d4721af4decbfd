/*
 * Gives each run a fresh record and passes it to GameSessionManager at most once, leaving it
 * readable until the next start replaces it.
 */
#include "flow/game_play_session.h"

#include "flow/game_session_manager.h"
#include "foundation/logger.h"

void GamePlaySession::StartNewSession() {
    gameSession.emplace();
    recorded = false;
    softHits = 0;
    hardHits = 0;
}

void GamePlaySession::EndSession() {
    if (!gameSession) return;
    if (recorded) {
        Logger::LogWarning("Run already recorded, ignoring the second end.");
        return;
    }
    recorded = true;
    GameSessionManager::RecordGameSessionData(*gameSession);
}
