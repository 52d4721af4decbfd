#pragma once
// A generated level as JSON, for the level tester: each segment's label, environment piece and
// objects (kind, asset, position, scale, parent).
#include <vector>

#include "levels/level_segment.h"
#include "platform/json.h"

engine::Json LevelToJson(const std::vector<LevelSegment>& segments);
