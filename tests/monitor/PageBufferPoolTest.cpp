// Page buffers passed on from owners that are gone: their storage comes back empty, small
// ones are not kept, and the pool keeps a bounded number.
#include "monitor/PageBufferPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string pageOf(std::size_t chars) {
    std::string page(chars, 'x');
    return page;
}

TEST(PageBufferPoolTest, AGivenBufferComesBackEmptyWithItsStorage) {
    PageBufferPool pool;
    std::string page = pageOf(200000);
    const char* storage = page.data();
    const std::size_t capacity = page.capacity();
    pool.give(std::move(page));
    EXPECT_EQ(pool.Kept(), 1u);

    const std::string taken = pool.take();
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(taken.capacity(), capacity);
    EXPECT_EQ(taken.data(), storage);
    EXPECT_EQ(pool.Kept(), 0u);
    // Nothing kept: a new empty buffer.
    EXPECT_TRUE(pool.take().empty());
}

TEST(PageBufferPoolTest, KeepsOnlyPageSizedBuffersAndABoundedNumber) {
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
        PageBufferPool pool;
        std::string buffer;
        buffer.reserve(c.Chars);
        pool.give(std::move(buffer));
        EXPECT_EQ(pool.Kept(), c.Kept ? 1u : 0u);
    }

    PageBufferPool pool;
    for (std::size_t i = 0; i < PageBufferPool::kMostKept + 5; ++i) {
        pool.give(pageOf(PageBufferPool::kSmallest));
    }
    EXPECT_EQ(pool.Kept(), PageBufferPool::kMostKept);
}

} // namespace
