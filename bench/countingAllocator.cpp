#include "bench/countingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

bench::AllocationCounts counts;

// Each block carries its size in front, in a header that keeps the alignment of malloc.
constexpr std::size_t HEADER = alignof(std::max_align_t);

void* take(std::size_t size) {
    if (size > static_cast<std::size_t>(-1) - HEADER) return nullptr;
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size + HEADER));
    if (!block) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    counts.live += size;
    ++counts.calls;
    if (counts.live > counts.peak) counts.peak = counts.live;
    return block + HEADER;
}

void give(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - HEADER;
    counts.live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

namespace bench {

const AllocationCounts& allocationCounts() { return counts; }

void resetPeak() {
    counts.peak = counts.live;
    counts.calls = 0;
}

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = take(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give(p); }
