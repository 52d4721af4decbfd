#pragma once
// The run's shared record, held like an authored asset. Event channels and shared variables are
// named in foundation/shared_names.h and taken through SharedAssets.
#include "economy/consumable_game_data.h"
#include "flow/game_play_session.h"
#include "foundation/shared_assets.h"

namespace RunAssets {

/// The running run's statistics record, shared like an authored asset.
GamePlaySession& Session();
/// The gem store the run's screens spend and add through (its events are the shared
/// "NotEnoughCurrencyEvent" and "CurrencyRemovedEvent").
ConsumableGameData& Currency();

}  // namespace RunAssets
