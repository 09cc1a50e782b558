// Page-sized text buffers handed from owners that are gone to new ones. Tables come and go
// all day (a monitor and a chat page each per table); freed and made again, buffers of a
// page's size leave holes in the heap that smaller allocations split, so that the next
// buffer is placed anew and the resident memory creeps up over hours. Passed on instead,
// they are made once.
#pragma once

#include <cstddef>
#include <string>

class PageBufferPool {
public:
    // Buffers smaller than this are not worth keeping.
    static constexpr std::size_t kSmallest = 16 * 1024;
    // At most this many are kept; more are freed.
    static constexpr std::size_t kMostKept = 64;

    // An empty buffer with the capacity of one given back earlier, or a new empty one.
    static std::string Take();
    // Keeps the buffer's storage for a later Take.
    static void Give(std::string buffer);
    // Buffers kept now.
    static std::size_t Kept();
};
