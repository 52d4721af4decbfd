#pragma once
// The figures of one run that the game program reports when it exits.
#include <cstdint>

#include "flow/game_play_session.h"

struct RunReport {
    float distance = 0;
    int32_t score = 0;
    int32_t tokens = 0;
    int32_t gems = 0;
    int32_t softHits = 0;
    int32_t hardHits = 0;
    int32_t revives = 0;
};

/// The running (or last) run's figures; all zero before the first run.
RunReport MakeRunReport(const GamePlaySession& session);
