#pragma once
// The runner's authored settings: speed, lane centres and the action set.
#include <cstdint>

#include "foundation/serializable_dictionary.h"
#include "foundation/shared_variables.h"
#include "runner/action_type.h"
#include "runner/base_action.h"

class CharacterSettings {
public:
    /// Forward speed in units per second; in the game the shared runner speed.
    FloatReference characterSpeed;
    /// Lane index -> lane centre x.
    Trevik::Utils::SerializableDictionary<int32_t, float> lanes;
    /// Distance between lane centres, used to turn an x position into a lane index.
    float laneWidth = 1;
    Trevik::Utils::SerializableDictionary<const ActionType*, BaseAction*> possibleActions;
};
