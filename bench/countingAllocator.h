#pragma once
// Live and peak bytes of the heap, for benchmarks that report memory. The program replaces the C
// allocation functions (countingAllocator.cpp, glibc only): every malloc, calloc, realloc,
// memalign and free of the process passes through the counts, those of the plug-in library and
// the stand-in's shared library included, and so does operator new, which allocates with
// malloc. Sizes are the usable sizes of the blocks, so they include the allocator's rounding
// but not its bookkeeping. Single-threaded, like the stand-in.

#include <cstddef>

namespace bench {

struct AllocationCounts {
    long long live = 0;     // bytes allocated and not yet freed
    long long peak = 0;     // the most live bytes since the last resetPeak
    std::size_t calls = 0;  // allocations since the last resetPeak
};

const AllocationCounts& allocationCounts();
// Starts a new peak at the present live bytes and zeroes the call count.
void resetPeak();

}  // namespace bench
