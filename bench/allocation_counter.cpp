#include "bench/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> g_allocations{0};

// The recorded call stacks: a fixed buffer, as an allocation made while recording would count.
constexpr int kSites = 8;
constexpr int kDepth = 24;
struct Sites {
    bool inside = false;  // backtrace may reach operator new itself
    int count = 0;
    int depth[kSites] = {};
    void* frames[kSites][kDepth] = {};
};
Sites g_sites;
// Only the thread that asked records (the game's); others, such as the save writer, only count.
thread_local bool t_recording = false;

void Record() {
    if (!t_recording || g_sites.inside || g_sites.count >= kSites) return;
    g_sites.inside = true;
    const int i = g_sites.count++;
    g_sites.depth[i] = backtrace(g_sites.frames[i], kDepth);
    g_sites.inside = false;
}

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
}

void* Counted(std::size_t size) {
    Count();
    return std::malloc(size ? size : 1);
}
}  // namespace

int64_t HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void StartRecordingAllocationSites() {
    static bool loaded = false;
    if (!loaded) {
        // The first backtrace loads the unwinder: done once here, outside any recording.
        void* frame[1];
        backtrace(frame, 1);
        loaded = true;
    }
    g_sites.count = 0;
    t_recording = true;
}

void StopRecordingAllocationSites() {
    t_recording = false;
}

int PrintAllocationSites(const char* heading) {
    std::fprintf(stderr, "%s: %d allocation(s) recorded\n", heading, g_sites.count);
    std::fflush(stderr);
    for (int i = 0; i < g_sites.count; ++i) {
        std::fprintf(stderr, "  #%d\n", i);
        std::fflush(stderr);
        backtrace_symbols_fd(g_sites.frames[i], g_sites.depth[i], STDERR_FILENO);
    }
    return g_sites.count;
}

// Every form of operator new the program may call ends here; the aligned forms go to
// aligned_alloc. GCC takes the replacement pair for a mismatch once they are inlined into each
// other.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Counted(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    Count();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
