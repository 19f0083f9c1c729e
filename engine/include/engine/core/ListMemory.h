#pragma once
// Memory for the lists that many owners keep and whose sizes follow the crowd around each (the
// targets in a tower's range, the agents it slows). A list that grows gives its old block back
// to pools shared by every such list, where the next list growing to that size takes it, and
// the pools take memory from the heap in ever larger runs: the crowd's peaks here and there
// soon stop reaching the heap. One thread, like the engine.

#include <memory_resource>

namespace engine {

/// Never destroyed, so a list freed while the program exits still finds it.
std::pmr::memory_resource& SharedListMemory();

}  // namespace engine
