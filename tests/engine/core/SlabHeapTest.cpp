// The component heap: blocks cut in order by size class, freed blocks handed out again, large
// blocks from the global heap, and components made together lying together in memory.

#include "engine/Probe.h"
#include "engine/core/SlabHeap.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
using namespace enginetests;
using engine::GameObject;
using engine::detail::SlabHeap;

// Differences are taken between integers, because subtracting pointers into separate allocations
// is undefined.
std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Rounds up to whole granules. With a granule of 16, a size of 17 gives (17 + 15) / 16 * 16 = 32,
// while 16 stays 16.
constexpr std::size_t RoundedSize(std::size_t size) {
    return (size + SlabHeap::kGranule - 1) / SlabHeap::kGranule * SlabHeap::kGranule;
}

// ---------------------------------------------------------------------------------------------
// The heap on its own.

struct SizeCase {
    const char* name;
    std::size_t size;
    /// How far apart blocks of that size made one after another lie.
    std::size_t stride;
};

class SizeClasses : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeClasses, BlocksMadeOneAfterAnotherLieOneAfterAnother) {
    const SizeCase& c = GetParam();
    // Each case gets a new heap, since a block freed earlier would be handed out again and break
    // the even spacing.
    SlabHeap heap;
    std::vector<void*> blocks;
    for (int i = 0; i < 16; ++i)
        blocks.push_back(heap.Allocate(c.size));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(Address(blocks[i]) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << i;
        if (i > 0) {
            EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), c.stride) << i;
        }
        // The block is filled over its full requested size with its own index, at most 15, which
        // fits in a byte. An overlap would overwrite a neighbour's first or last byte.
        std::memset(blocks[i], static_cast<int>(i), c.size);
    }
    // No block overlaps another: each still holds what was written into it.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        EXPECT_EQ(bytes[0], i) << i;
        EXPECT_EQ(bytes[c.size - 1], i) << i;
    }
    for (void* block : blocks)
        heap.Free(block, c.size);
    // All 16 blocks fit in one chunk, and the chunk is kept after the last of them is freed.
    EXPECT_EQ(heap.chunkCount(), 1u);
}

// The sizes sit at or near the edges of the classes: 1 and 16 share the smallest, 17 is the first
// to need two granules, 90 rounds up to six. The names become part of the test names.
INSTANTIATE_TEST_SUITE_P(SlabHeap, SizeClasses,
                         ::testing::Values(SizeCase{"OneByte", 1, 16},
                                           SizeCase{"OneGranule", 16, 16},
                                           SizeCase{"JustOverAGranule", 17, 32},
                                           SizeCase{"AnOddSize", 90, 96},
                                           SizeCase{"TheLargestBlock", SlabHeap::kLargestBlock,
                                                    SlabHeap::kLargestBlock}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlabHeap, AFreedBlockIsHandedOutAgainByItsOwnSizeClassLastFreedFirst) {
    SlabHeap heap;
    void* a = heap.Allocate(40);
    void* b = heap.Allocate(40);
    heap.Free(a, 40);
    // 100 bytes fall in another class, so the free block a stays where it is until the 48-byte
    // request below takes it.
    void* other = heap.Allocate(100);
    EXPECT_NE(other, a);
    EXPECT_EQ(heap.Allocate(48), a);  // 33 to 48 bytes share a class

    heap.Free(a, 48);
    // Freed blocks come back like a stack: b was freed last and is handed out first, then a. With
    // both gone, the third request is cut anew.
    heap.Free(b, 40);
    EXPECT_EQ(heap.Allocate(40), b);
    EXPECT_EQ(heap.Allocate(40), a);
    void* fresh = heap.Allocate(40);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    for (void* block : {a, b, fresh})
        heap.Free(block, 40);
    heap.Free(other, 100);
}

TEST(SlabHeap, SizeClassesTakeChunksOfTheirOwnAndAFullChunkIsFollowedByAFreshOne) {
    for (const std::size_t size : {std::size_t{48}, SlabHeap::kLargestBlock}) {
        SCOPED_TRACE(size);
        SlabHeap heap;
        // 48 bytes do not divide a chunk: its last few bytes stay unused.
        const std::size_t perChunk = SlabHeap::kChunkBytes / size;
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < perChunk; ++i)
            blocks.push_back(heap.Allocate(size));
        EXPECT_EQ(heap.chunkCount(), 1u);
        // The first chunk now holds as many blocks as fit, so one more request must open a second.
        blocks.push_back(heap.Allocate(size));
        EXPECT_EQ(heap.chunkCount(), 2u);
        std::memset(blocks.back(), 0xab, size);  // within the fresh chunk

        // The second chunk has room left, yet 16 bytes belong to another class and open a third.
        void* small = heap.Allocate(16);
        EXPECT_EQ(heap.chunkCount(), 3u);
        heap.Free(small, 16);
        for (void* block : blocks)
            heap.Free(block, size);
    }
}

TEST(SlabHeap, BlocksLargerThanTheLargestClassComeFromTheGlobalHeap) {
    SlabHeap heap;
    constexpr std::size_t kSize = SlabHeap::kLargestBlock + 1;
    void* block = heap.Allocate(kSize);
    std::memset(block, 0xcd, kSize);
    EXPECT_EQ(heap.chunkCount(), 0u);
    heap.Free(block, kSize);
    heap.Free(nullptr, 16);  // as delete of a null pointer
}

// ---------------------------------------------------------------------------------------------
// Components in the engine.

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComponentsUseTheHeap = false;  // AddressSanitizer watches the global heap
#else
// Tests that compare the addresses of components consult this flag, because the global heap
// promises no particular spacing or reuse.
constexpr bool kComponentsUseTheHeap = true;
#endif

/// A component of another size class than Probe.
class Ballast : public engine::Component {
public:
    std::array<std::byte, 200> payload{};
};

/// Larger than the heap's largest block.
class Boulder : public engine::Component {
public:
    void Update() override { ++updates; }
    // The payload alone fills the largest block, so the base class and the counter push the
    // component past it.
    std::array<std::byte, SlabHeap::kLargestBlock> payload{};
    int updates = 0;
};

/// Aligned more strictly than the heap's blocks.
class alignas(128) Aligned : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

class Unbuildable : public engine::Component {
public:
    // The base class and the payload are constructed before this body throws, so the component's
    // memory has been taken by then and has to be given back.
    Unbuildable() { throw std::runtime_error("cannot build"); }
    std::array<std::byte, 500> payload{};
};

class Buildable : public engine::Component {
public:
    std::array<std::byte, 500> payload{};
};

using ComponentHeapTest = EngineFixture;

TEST_F(ComponentHeapTest, ComponentsMadeTogetherLieTogetherWhateverIsMadeBetweenThem) {
    if (!kComponentsUseTheHeap)
        GTEST_SKIP() << "components come from the global heap under AddressSanitizer";
    std::vector<Probe*> probes;
    std::vector<Ballast*> ballast;
    for (int i = 0; i < 32; ++i) {
        // An object with its name and component list between one component and the next.
        Probe& probe = Spawn(fmt::format("A rather long object name number {}", i));
        probes.push_back(&probe);
        // Probe and Ballast are made in turn, yet the spacing is measured within each type: the
        // two size classes are cut from separate chunks, so neither leaves gaps in the other.
        ballast.push_back(&probe.gameObject().AddComponent<Ballast>());
    }
    for (std::size_t i = 1; i < probes.size(); ++i) {
        EXPECT_EQ(Address(probes[i]) - Address(probes[i - 1]), RoundedSize(sizeof(Probe))) << i;
        EXPECT_EQ(Address(ballast[i]) - Address(ballast[i - 1]), RoundedSize(sizeof(Ballast))) << i;
    }
}

TEST_F(ComponentHeapTest, ADestroyedComponentsMemoryIsHandedOnOnlyAfterTheEndOfTheFrame) {
    Probe& doomed = Spawn("Doomed");
    Probe* madeInTheSameFrame = nullptr;
    Probe& maker = Spawn("Maker");
    maker.hooks.update = [&](Probe& self) {
        self.hooks.update = {};
        // Doomed goes at once, in mid-frame, but its block is held back until the frame is over. A
        // pointer to it that is still around in this frame therefore cannot end up at SameFrame.
        engine::DestroyImmediate(doomed);
        madeInTheSameFrame = &Spawn("SameFrame");
    };
    Frames(1);
    ASSERT_NE(madeInTheSameFrame, nullptr);
    EXPECT_NE(static_cast<void*>(madeInTheSameFrame), static_cast<void*>(&doomed));
    // By now the block has been released, and the last one freed is the first handed out, so
    // NextFrame takes Doomed's place. The old reference serves for its address alone.
    Probe& madeNextFrame = Spawn("NextFrame");
    if (kComponentsUseTheHeap) {
        EXPECT_EQ(static_cast<void*>(&madeNextFrame), static_cast<void*>(&doomed));
    }
}

TEST_F(ComponentHeapTest, AComponentLargerThanTheLargestBlockRunsAndGoesAsAnyOther) {
    Boulder& boulder = GameObject::Create("Boulder").AddComponent<Boulder>();
    boulder.payload.back() = std::byte{7};
    Frames(2);
    EXPECT_EQ(boulder.updates, 2);
    engine::Destroy(boulder.gameObject());
    Frames(1);
    EXPECT_TRUE(engine.activeScene().rootObjects().empty());
}

TEST_F(ComponentHeapTest, AnOverAlignedComponentKeepsItsAlignment) {
    // A single object could land on a multiple of 128 by chance; four in a row make that unlikely.
    std::vector<Aligned*> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(&GameObject::Create("Aligned").AddComponent<Aligned>());
    Frames(1);
    for (const Aligned* a : made) {
        EXPECT_EQ(Address(a) % alignof(Aligned), 0u);
        EXPECT_EQ(a->updates, 1);
    }
    engine::Destroy(made.front()->gameObject());
    Frames(1);
}

TEST_F(ComponentHeapTest, AComponentWhoseConstructorThrowsGivesItsMemoryBack) {
    GameObject& object = GameObject::Create("Holder");
    const Buildable& first = object.AddComponent<Buildable>();
    EXPECT_THROW(object.AddComponent<Unbuildable>(), std::runtime_error);
    EXPECT_EQ(object.components().size(), 1u);
    // Same size class: the next one takes the block the failed one gave back.
    static_assert(RoundedSize(sizeof(Unbuildable)) == RoundedSize(sizeof(Buildable)));
    // The failed component took the block right after first and gave it back, so next lies one
    // block on. Had the block been lost, the distance would be two.
    const Buildable& next = object.AddComponent<Buildable>();
    if (kComponentsUseTheHeap) {
        EXPECT_EQ(Address(&next) - Address(&first), RoundedSize(sizeof(Buildable)));
    }
}

}  // namespace
