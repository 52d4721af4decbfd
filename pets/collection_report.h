#pragma once
// The player's collection as the game's exit report gives it: the owned pets in order, the pet
// that runs, the worn outfit, the pet meter (tokens, cost, and the bar's fill) and the companion
// beside the runner, and the reveal's queue.
#include "platform/json.h"

/// {"pets":[..],"runnerPet":id or null,"outfit":id or null,"meter":{"tokens","needed","fill"},
///  "companion":{"petID","x","y","z","state"} or null,
///  "collectionQueue":[{"reward","ids"}, ...] (the reveal's queue, entry 0 showing)}
engine::Json CollectionReport();
