// Page buffers passed on from owners that are gone: their storage comes back empty, small
// ones are not kept, and the pool keeps a bounded number.
#include "monitor/PageBufferPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void drain() {
    while (PageBufferPool::Kept() > 0) {
        PageBufferPool::Take();
    }
}

std::string pageOf(std::size_t chars) {
    std::string page(chars, 'x');
    return page;
}

TEST(PageBufferPoolTest, AGivenBufferComesBackEmptyWithItsStorage) {
    drain();
    std::string page = pageOf(200000);
    const char* storage = page.data();
    const std::size_t capacity = page.capacity();
    PageBufferPool::Give(std::move(page));
    EXPECT_EQ(PageBufferPool::Kept(), 1u);

    const std::string taken = PageBufferPool::Take();
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.capacity(), capacity);
    EXPECT_EQ(taken.data(), storage);
    EXPECT_EQ(PageBufferPool::Kept(), 0u);
    // Nothing kept: a new empty buffer.
    EXPECT_TRUE(PageBufferPool::Take().empty());
}

TEST(PageBufferPoolTest, KeepsOnlyPageSizedBuffersAndABoundedNumber) {
    drain();
    const struct {
        std::size_t Chars;
        bool Kept;
    } cases[] = {
        {0, false},
        {PageBufferPool::kSmallest - 1, false},
        {PageBufferPool::kSmallest, true},
        {300000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chars);
        drain();
        std::string buffer;
        buffer.reserve(c.Chars);
        PageBufferPool::Give(std::move(buffer));
        EXPECT_EQ(PageBufferPool::Kept(), c.Kept ? 1u : 0u);
    }

    drain();
    for (std::size_t i = 0; i < PageBufferPool::kMostKept + 5; ++i) {
        PageBufferPool::Give(pageOf(PageBufferPool::kSmallest));
    }
    EXPECT_EQ(PageBufferPool::Kept(), PageBufferPool::kMostKept);
    drain();
}

} // namespace
