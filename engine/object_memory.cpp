#include "platform/object_memory.h"

#include <memory_resource>

namespace engine {
namespace {

// The heap under the pool, keeping count of what it hands over.
class Heap : public std::pmr::memory_resource {
public:
    std::size_t held = 0;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        void* block = ::operator new(bytes, std::align_val_t(alignment));
        held += bytes;
        return block;
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        ::operator delete(block, bytes, std::align_val_t(alignment));
        held -= bytes;
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

struct ObjectMemoryPool {
    Heap heap;
#if defined(__SANITIZE_ADDRESS__)
    // Every block straight from the heap, so that the sanitizer sees each use after free.
    std::pmr::memory_resource& blocks = heap;
#else
    // One thread runs the engine, so the pool needs no lock.
    std::pmr::unsynchronized_pool_resource pool{&heap};
    std::pmr::memory_resource& blocks = pool;
#endif
};

ObjectMemoryPool& Memory() {
    // Never destroyed: blocks of objects still alive at exit may come back during static
    // destruction.
    static auto* memory = new ObjectMemoryPool();
    return *memory;
}

}  // namespace

void* ObjectMemoryAllocate(std::size_t bytes, std::size_t alignment) {
    return Memory().blocks.allocate(bytes ? bytes : 1, alignment);
}

void ObjectMemoryFree(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (block) Memory().blocks.deallocate(block, bytes ? bytes : 1, alignment);
}

std::size_t ObjectMemoryHeld() {
    return Memory().heap.held;
}

}  // namespace engine
