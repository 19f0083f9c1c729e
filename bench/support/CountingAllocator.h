#pragma once
// Counts the heap allocations of the calling thread: every benchmark program replaces the
// global operator new with counting versions (support/CountingAllocator.cpp).

#include <cstdint>

namespace benchsupport {
std::uint64_t Allocations();
std::uint64_t AllocatedBytes();
}  // namespace benchsupport
