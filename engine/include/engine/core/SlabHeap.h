#pragma once
// Memory by size class for objects made in great numbers and walked every frame (components).
// Blocks of one size class are cut in order from large chunks, so objects made together lie
// together and a walk over them in creation order reads memory in order rather than jumping
// between allocations interleaved with everything else the program made meanwhile. Freed blocks
// are reused, the last freed first; chunks are kept until the heap goes. One thread, like the
// engine.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::detail {

class SlabHeap {
public:
    /// Sizes are rounded up to a multiple of this, which is also every block's alignment.
    static constexpr std::size_t kGranule = 16;
    /// Larger blocks come from the global operator new.
    static constexpr std::size_t kLargestBlock = 1024;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    SlabHeap() = default;
    SlabHeap(const SlabHeap&) = delete;
    SlabHeap& operator=(const SlabHeap&) = delete;

    void* Allocate(std::size_t size);
    /// Gives back a block of Allocate; `size` is the size it was asked for.
    void Free(void* block, std::size_t size) noexcept;

    /// How many chunks the heap holds.
    std::size_t chunkCount() const { return m_Chunks.size(); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* freed = nullptr;
        // The part of the class's newest chunk not cut yet.
        std::byte* next = nullptr;
        std::byte* end = nullptr;
    };

    std::array<SizeClass, kLargestBlock / kGranule> m_Classes{};
    std::vector<std::unique_ptr<std::byte[]>> m_Chunks;
};

/// The heap components come from. It is never destroyed, so a component freed while the
/// program exits (an engine held in a static) still finds it.
SlabHeap& ComponentHeap();

}  // namespace engine::detail
