#pragma once
// Heap allocations made through operator new since the program started, so the frame report can
// show how many a frame makes. Counting is off under the address sanitizer, which keeps its own
// allocator; the count is then -1.
#include <cstdint>

int64_t AllocationCount();
