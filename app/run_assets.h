#pragma once
// The run's shared record, held like an authored asset. Event channels and shared variables are
// named in foundation/shared_names.h and taken through SharedAssets.
#include "flow/game_play_session.h"
#include "foundation/shared_assets.h"

namespace RunAssets {

/// The running run's statistics record, shared like an authored asset.
GamePlaySession& Session();

}  // namespace RunAssets
