#pragma once
// The player's collection as the game's exit report gives it: the owned pets in order, the pet
// that runs, the worn outfit, and the pet meter (tokens, cost, and the bar's fill).
#include "platform/json.h"

/// {"pets":[..],"runnerPet":id or null,"outfit":id or null,"meter":{"tokens","needed","fill"}}
engine::Json CollectionReport();
