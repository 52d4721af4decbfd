#pragma once
// What the run's screens need from the run scene: the running record, the gem store, the bonus
// table, and how to leave for the title. The run scene's view manager holds one; every run
// screen finds it through the manager it sits under.
#include <cstdint>
#include <functional>
#include <vector>

#include "flow/game_play_session.h"

class ConsumableGameData;

namespace engine {
class Component;
}

/// One row of the game-over bonus table: a count passing `scoreRequired` pays `gemAmount` gems.
struct BonusRow {
    int32_t scoreRequired = 0;
    int32_t gemAmount = 0;
};

struct RunScreenContext {
    GamePlaySession* session = nullptr;
    ConsumableGameData* currency = nullptr;
    std::vector<BonusRow> bonusTable;
    /// Back to the title through the scene change.
    std::function<void()> leaveToTitle;
    /// Fades the backing music in (true) or out over the seconds given (the sound system sets it).
    std::function<void(bool in, float seconds)> fadeBackingMusic;

    const GameSessionData* Run() const { return session ? session->GameSession() : nullptr; }
};

/// The context of the run-screen manager `component` sits under; an empty one when there is none.
RunScreenContext& RunScreenContextOf(const engine::Component& component);
