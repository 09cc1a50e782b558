// Page-sized text buffers handed from owners that are gone to new ones. Tables come and go
// all day (a monitor and a chat page each per table); freed and made again, buffers of a
// page's size leave holes in the heap that smaller allocations split, so that the next
// buffer is placed anew and the resident memory creeps up over hours. Passed on instead,
// they are made once.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class PageBufferPool {
public:
    // Buffers smaller than this are not worth keeping.
    static constexpr std::size_t kSmallest = 16 * 1024;
    // At most this many are kept; more are freed.
    static constexpr std::size_t kMostKept = 64;

    // The monitors' pool. Never destroyed: a monitor may give its buffer back during the
    // program's exit.
    static PageBufferPool& forMonitors();

    // An empty buffer with the capacity of one given back earlier, or a new empty one.
    std::string take();
    // Keeps the buffer's storage for a later Take.
    void give(std::string buffer);
    // Buffers kept now.
    std::size_t Kept() const;

private:
    mutable std::mutex m_guard;
    std::vector<std::string> m_buffers; // guarded by m_guard
};
