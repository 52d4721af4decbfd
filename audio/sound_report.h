#pragma once
// The sound system's state for the game's report: both volumes, the size of the source pool and
// what the backing music plays.
#include "platform/json.h"

/// {"musicVolume", "effectsVolume", "sources", "backing": {"name", "clip", "volume", "pitch",
/// "playing"} or null}
engine::Json SoundReport();
