// One ordered record of what several fakes saw, for tests about the order of events
// across threads (a tone, then windows brought to the front, then a button gone).
#pragma once

#include <mutex>
#include <string>
#include <vector>

class OrderedEventLog {
public:
    void Add(std::string event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events; // guarded by m_mutex
};
