// Memory by size class for components.
#include "engine/core/SlabHeap.h"

#include <new>

namespace engine::detail {

namespace {
// Blocks are aligned as the global operator new aligns.
static_assert(SlabHeap::kGranule % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

constexpr std::size_t ClassIndex(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / SlabHeap::kGranule;
}
}  // namespace

void* SlabHeap::Allocate(std::size_t size) {
    if (size > kLargestBlock)
        return ::operator new(size);
    SizeClass& sizeClass = m_Classes[ClassIndex(size)];
    if (FreeBlock* block = sizeClass.freed) {
        sizeClass.freed = block->next;
        return block;
    }
    const std::size_t blockBytes = (ClassIndex(size) + 1) * kGranule;
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes) {
        // The rest of the old chunk, smaller than a block, stays unused.
        m_Chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(kChunkBytes));
        sizeClass.next = m_Chunks.back().get();
        sizeClass.end = sizeClass.next + kChunkBytes;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

void SlabHeap::Free(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    if (size > kLargestBlock) {
        ::operator delete(block, size);
        return;
    }
    SizeClass& sizeClass = m_Classes[ClassIndex(size)];
    sizeClass.freed = ::new (block) FreeBlock{sizeClass.freed};
}

SlabHeap& ComponentHeap() {
    static SlabHeap* const heap = new SlabHeap;
    return *heap;
}

}  // namespace engine::detail
