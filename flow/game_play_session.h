#pragma once
// The running run's statistics record, shared by every component that needs it. The record
// stays readable after the run ends (the game-over screen reads it) until the next run starts.
#include <cstdint>
#include <optional>

#include "flow/game_session_data.h"

class GamePlaySession {
public:
    /// A new empty record becomes the running one.
    void StartNewSession();
    /// Records the running run into the lifetime records once; an end signalled again for the
    /// same run is ignored.
    void EndSession();

    /// The running (or last) run's record; nullptr before the first run starts.
    GameSessionData* GameSession() { return gameSession ? &*gameSession : nullptr; }
    const GameSessionData* GameSession() const { return gameSession ? &*gameSession : nullptr; }
    bool IsRecorded() const { return recorded; }

    // Hits are reported for the run but have no place in the stored record.
    int32_t softHits = 0;
    int32_t hardHits = 0;

private:
    std::optional<GameSessionData> gameSession;
    bool recorded = false;
};
