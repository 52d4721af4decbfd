#pragma once
// Memory of the object model. Objects, components, tasks and their small lists take their blocks
// from a pool where freed blocks wait for the next request of the same size: level pieces appear
// and go every few seconds, and this way they reuse memory instead of asking the heap each time.
// Ownership is untouched (objects and components are still shared, tasks still owned by their
// runner); only where the bytes come from changes. Sanitizer builds take every block from the
// heap, so that a use after free is still caught.
#include <cstddef>
#include <new>

namespace engine {

void* ObjectMemoryAllocate(std::size_t bytes, std::size_t alignment = alignof(std::max_align_t));
void ObjectMemoryFree(void* block, std::size_t bytes,
                      std::size_t alignment = alignof(std::max_align_t)) noexcept;

/// Bytes object memory has taken from the heap (blocks in use and blocks waiting for reuse).
std::size_t ObjectMemoryHeld();

/// A standard allocator over object memory (std::allocate_shared, containers).
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemoryAllocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectMemoryFree(p, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const noexcept {
        return true;
    }
};

/// A base whose derived classes are made with plain new and delete from object memory.
struct InObjectMemory {
    static void* operator new(std::size_t bytes) { return ObjectMemoryAllocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectMemoryFree(block, bytes); }
};

}  // namespace engine
