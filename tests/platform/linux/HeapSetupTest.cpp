#include "platform/SystemBackend.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerAllocator = true;
#else
constexpr bool kSanitizerAllocator = false;
#endif

// Allocates, writes and frees a block; the volatile pointer keeps the pair from being elided.
void allocateAndFree(std::size_t bytes) {
    void* volatile block = std::malloc(bytes);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, bytes);
    std::free(block);
}

} // namespace

// Once a block larger than a chat page has been freed, glibc would serve the next pages from
// its arenas, which keep the holes they leave; after the set-up each still gets a mapping of
// its own and goes back to the system when freed.
TEST(HeapSetupTest, APageSizedBufferKeepsAMappingOfItsOwnAfterALargerOneWasFreed) {
    if (kSanitizerAllocator) {
        GTEST_SKIP() << "the sanitizer's allocator replaces the system's";
    }
    ConfigureHeapForLongRuns();
    allocateAndFree(4 * 1024 * 1024);

    const std::size_t mappedBefore = mallinfo2().hblkhd;
    constexpr std::size_t kPageBytes = 256 * 1024;
    void* volatile page = std::malloc(kPageBytes);
    ASSERT_NE(page, nullptr);
    const std::size_t mappedWithPage = mallinfo2().hblkhd;
    std::free(page);

    EXPECT_GE(mappedWithPage, mappedBefore + kPageBytes);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}
