// The global allocation functions of the benchmark programs, counting every allocation.

#include "support/CountingAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Per thread, so only the benchmark thread's allocations are seen.
constinit thread_local std::uint64_t t_Allocations = 0;
// Sums the sizes as requested, before the zero-size and alignment adjustments below; freeing
// memory never lowers it.
constinit thread_local std::uint64_t t_AllocatedBytes = 0;

// Both counters go up before malloc is tried, so a request that ends in bad_alloc is counted too.
void* CountedAlloc(std::size_t size) {
    ++t_Allocations;
    t_AllocatedBytes += size;
    // malloc(0) may return null, which would be mistaken here for running out of memory, so a
    // zero-byte request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    ++t_Allocations;
    t_AllocatedBytes += size;
    // posix_memalign rejects alignments smaller than a pointer; with 8-byte pointers, a requested
    // 4 is raised to 8 and 64 stays 64.
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* p = nullptr;
    // Failure is reported through the return value, so that is tested rather than p.
    if (posix_memalign(&p, align, size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The helper throws on failure; letting that escape a noexcept function would terminate the
    // program, so it becomes a null result.
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return CountedAlignedAlloc(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedAlloc(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return CountedAlignedAlloc(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

// Every form of new here gets its memory from malloc or posix_memalign, and free accepts both, as
// well as null. The size and alignment arguments of the other overloads can therefore be ignored.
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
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
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace benchsupport {
// A running total for the calling thread that is never reset, so callers subtract two readings:
// 120 before and 123 after means three allocations.
std::uint64_t Allocations() {
    return t_Allocations;
}
std::uint64_t AllocatedBytes() {
    return t_AllocatedBytes;
}
}  // namespace benchsupport
