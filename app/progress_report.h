#pragma once
// The report's view of progression: the daily mission, the outfit bonus of each pick-up kind and
// the power-ups running on the runner.
#include "platform/json.h"

/// {"mission": {id, rank, target, amount, claimed, completed, resetTime}, "bonuses": {kind: value},
///  "activePowerUps": [{type, duration, remaining}]}
engine::Json ProgressReport();
