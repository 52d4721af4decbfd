#pragma once
// Where the next gem falls: gems sit at cumulative segment counts g1, g1 + g2, ... along the run
// (the last gap repeats), and a level learns how many segments after its start the next one is.
#include <cstdint>
#include <vector>

/// The distance in segments from `segmentsPassed` to the next gem, or no gem (the description's
/// default) when the gaps cannot advance the walk (an empty list, or a last gap of 0 or less).
int32_t NextGemAtSegment(const std::vector<int32_t>& gemPickupTiers, int32_t segmentsPassed);
