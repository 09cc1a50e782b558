#include "monitor/PageBufferPool.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Pool {
    std::mutex Guard;
    std::vector<std::string> Buffers;
};

// Never destroyed: a monitor or page may give its buffer back during the program's exit.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

} // namespace

std::string PageBufferPool::Take() {
    Pool& shared = pool();
    std::lock_guard lock(shared.Guard);
    if (shared.Buffers.empty()) {
        return {};
    }
    std::string buffer = std::move(shared.Buffers.back());
    shared.Buffers.pop_back();
    return buffer;
}

void PageBufferPool::Give(std::string buffer) {
    if (buffer.capacity() < kSmallest) {
        return;
    }
    buffer.clear();
    Pool& shared = pool();
    std::lock_guard lock(shared.Guard);
    if (shared.Buffers.size() < kMostKept) {
        shared.Buffers.push_back(std::move(buffer));
    }
}

std::size_t PageBufferPool::Kept() {
    Pool& shared = pool();
    std::lock_guard lock(shared.Guard);
    return shared.Buffers.size();
}
