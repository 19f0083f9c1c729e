#include "engine/core/ListMemory.h"

namespace engine {

std::pmr::memory_resource& SharedListMemory() {
    // The pools cut their blocks, at most 32 at a time, from runs that double in size from
    // 1 MiB (taken at the first use); blocks up to 4 MiB (a quarter of a million targets in one
    // list) are pooled.
    static auto* const runs = new std::pmr::monotonic_buffer_resource(1024 * 1024);
    static auto* const pools = new std::pmr::unsynchronized_pool_resource(
        std::pmr::pool_options{32, 4 * 1024 * 1024}, runs);
    return *pools;
}

}  // namespace engine
