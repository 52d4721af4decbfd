#pragma once
// The current mission as the title button and the popup show it, as JSON: for the tool's
// `mission status` and `mission claim` and the game's report.
#include "platform/json.h"

/// id, rank, description (English), target, amount, rewardKind, rewardValue, timer [hours,
/// minutes], label (the button's key), badge, resetTime (stored form), claimed, completed.
engine::Json MissionStatusJson();
