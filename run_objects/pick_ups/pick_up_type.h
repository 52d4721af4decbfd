#pragma once
// Identity of a pick-up kind (token, gem, magnet, ...). Kinds are compared by address, never by
// name; the name is only for logs and content files. The type is shared with the level content,
// which places pick-ups on the track.
#include "levels/level_kinds.h"
