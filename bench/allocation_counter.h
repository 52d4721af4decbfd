#pragma once
// Heap allocations made by the benchmark program so far: the program's operator new counts every
// call, so a benchmark can show that a frame allocates nothing (or how much a burst costs).
#include <cstdint>

int64_t HeapAllocations();
