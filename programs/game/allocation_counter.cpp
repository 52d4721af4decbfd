#include "programs/game/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)

int64_t AllocationCount() {
    return -1;
}

#else

namespace {
std::atomic<int64_t> g_allocations{0};
}

int64_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Array, nothrow and sized forms fall back on these two. GCC takes the replacement pair for a
// mismatch once they are inlined into each other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

#endif
