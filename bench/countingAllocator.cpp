/*
 * Wraps glibc's allocation functions so that one shared tally follows the process's heap. New
 * blocks are added in taken and freed ones subtracted in given, both by usable size. realloc
 * subtracts the old size itself, then has taken add the new one.
 */
#include "bench/countingAllocator.h"

#include <malloc.h>

#include <cerrno>
#include <cstdlib>

// glibc's own allocation functions, which the replacements below call.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {

// Initialized at compile time, so allocations made during static construction are counted too.
bench::AllocationCounts counts;

void* taken(void* p) {
    if (p) {
        counts.live += static_cast<long long>(malloc_usable_size(p));
        ++counts.calls;
        if (counts.live > counts.peak) counts.peak = counts.live;
    }
    return p;
}

void given(void* p) {
    if (p) counts.live -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

namespace bench {

const AllocationCounts& allocationCounts() { return counts; }

void resetPeak() {
    counts.peak = counts.live;
    counts.calls = 0;
}

}  // namespace bench

extern "C" {

void* malloc(size_t size) { return taken(__libc_malloc(size)); }

void* calloc(size_t count, size_t size) { return taken(__libc_calloc(count, size)); }

void* realloc(void* p, size_t size) {
    // Read first, because p may no longer be a valid block after the call.
    const long long before = p ? static_cast<long long>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, size);
    // On failure the old block stays allocated, so its bytes stay counted.
    if (q || size == 0) counts.live -= before;  // moved, resized or (size 0) freed
    return taken(q);
}

void free(void* p) {
    // Must come before the release, while the block's size can still be read.
    given(p);
    __libc_free(p);
}

void* memalign(size_t alignment, size_t size) { return taken(__libc_memalign(alignment, size)); }

void* aligned_alloc(size_t alignment, size_t size) { return taken(__libc_memalign(alignment, size)); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    // An alignment of 24 is refused, since 24 & 23 is 16.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = taken(__libc_memalign(alignment, size));
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
