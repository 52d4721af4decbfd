#pragma once
// What a collector raises for each kind it gathers.
#include "foundation/game_event.h"
#include "foundation/serializable_dictionary.h"
#include "run_objects/pick_ups/pick_up_type.h"

using PickUpEventTable = Trevik::Utils::SerializableDictionary<const PickUpType*, GameEvent*>;
