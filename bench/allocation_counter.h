#pragma once
// Heap allocations made by the benchmark program so far: the program's operator new counts every
// call, so a benchmark can show that a frame allocates nothing (or how much a burst costs).
#include <cstdint>

int64_t HeapAllocations();

// Where allocations come from: while recording, the call stacks of the first few allocations are
// kept in a fixed buffer (recording itself allocates nothing), to be printed as raw addresses
// (`addr2line -f -C -e PROGRAM +OFFSET` names them).
void StartRecordingAllocationSites();
void StopRecordingAllocationSites();
/// Prints the recorded stacks to stderr under a heading; returns how many were recorded.
int PrintAllocationSites(const char* heading);
