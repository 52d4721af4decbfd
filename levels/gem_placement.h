#pragma once
// Where the next gem of a run falls: gems sit at cumulative segment counts g1, g1 + g2, ... along
// the run (the last gap repeats), and a level learns at which of its own segments the next one is.
#include <cstdint>
#include <vector>

/// The `GemAtSegment` of a level starting after `recordedSegmentsCount` segments of the run. An
/// empty gap list or a last gap of 0 or less could never reach the count: no gem then (the
/// "no gem" default), with an error logged.
int32_t NextGemSegment(const std::vector<int32_t>& gemPickupTiers, int32_t recordedSegmentsCount);
