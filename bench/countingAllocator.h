#pragma once
// Live and peak bytes taken through the global operator new, for benchmarks that report memory.
// The replacement operators live in countingAllocator.cpp, linked into the benchmark program; the
// plug-in library and the stand-in's shared library reach them too, as the program exports them.
// Counts only what goes through operator new (containers, host nodes, the plug-in's objects);
// direct malloc calls are not seen. Single-threaded, like the stand-in.

#include <cstddef>

namespace bench {

struct AllocationCounts {
    std::size_t live = 0;   // bytes allocated and not yet freed
    std::size_t peak = 0;   // the most live bytes since the last resetPeak
    std::size_t calls = 0;  // allocations since the last resetPeak
};

const AllocationCounts& allocationCounts();
// Starts a new peak at the present live bytes and zeroes the call count.
void resetPeak();

}  // namespace bench
