/*
 * Buffers pass through a mutex-guarded stack, so the one given back last is taken first.
 */
#include "monitor/PageBufferPool.h"

#include <utility>

PageBufferPool& PageBufferPool::forMonitors() {
    static PageBufferPool* const instance = new PageBufferPool;
    return *instance;
}

std::string PageBufferPool::take() {
    std::lock_guard lock(m_guard);
    if (m_buffers.empty()) {
        return {};
    }
    std::string buffer = std::move(m_buffers.back());
    m_buffers.pop_back();
    return buffer;
}

void PageBufferPool::give(std::string buffer) {
    // Capacity decides, not length: a 20 KB buffer holding three characters is kept, a 10 KB one
    // is freed on return.
    if (buffer.capacity() < kSmallest) {
        return;
    }
    buffer.clear();
    std::lock_guard lock(m_guard);
    if (m_buffers.size() < kMostKept) {
        m_buffers.push_back(std::move(buffer));
    }
}

std::size_t PageBufferPool::Kept() const {
    std::lock_guard lock(m_guard);
    return m_buffers.size();
}
