/*
 * Keeps one line of tables under a mutex that every public method holds for its whole run. Join
 * adds a table, Leave removes it, and nextToFront moves the front to the back; each of them stamps
 * InFrontSinceMs when a table reaches the front, so a non-empty line always has a stamped front,
 * which inFrontSince reads. The methods that hand back a table leave acting on it to the caller.
 */
#include "common/AttentionQueue.h"

#include <algorithm>

std::size_t AttentionQueue::Join(WindowHandle table, std::int64_t openedAtMs, std::int64_t nowMs) {
    const std::lock_guard lock(m_mutex);
    const auto same = [table](const Entry& entry) { return entry.Table == table; };
    if (const auto found = std::find_if(m_line.begin(), m_line.end(), same);
        found != m_line.end()) {
        return static_cast<std::size_t>(found - m_line.begin());
    }
    // Behind the front, whose place is its own, and behind every turn that opened no later:
    // a monitor whose pass came late still queues by when its turn opened.
    auto place = m_line.empty() ? m_line.end() : m_line.begin() + 1;
    // With A in front, B opened at 100 and C at 300, a table opened at 200 lands before C and gets
    // 2. Equal times keep the order of joining.
    while (place != m_line.end() && place->OpenedAtMs <= openedAtMs) {
        ++place;
    }
    const auto inserted = m_line.insert(place, Entry{table, openedAtMs, -1});
    // Only an empty line lets the newcomer be first, as place otherwise starts behind the front.
    if (inserted == m_line.begin()) {
        inserted->InFrontSinceMs = nowMs;
    }
    return static_cast<std::size_t>(inserted - m_line.begin());
}

WindowHandle AttentionQueue::Leave(WindowHandle table, std::int64_t nowMs) {
    const std::lock_guard lock(m_mutex);
    const auto found = std::find_if(m_line.begin(), m_line.end(),
                                    [table](const Entry& entry) { return entry.Table == table; });
    if (found == m_line.end()) {
        return kNoWindow;
    }
    // Read before erase, which invalidates found.
    const bool wasFront = found == m_line.begin();
    m_line.erase(found);
    if (!wasFront || m_line.empty()) {
        return kNoWindow;
    }
    m_line.front().InFrontSinceMs = nowMs;
    return m_line.front().Table;
}

WindowHandle AttentionQueue::nextToFront(std::int64_t nowMs) {
    const std::lock_guard lock(m_mutex);
    if (m_line.empty()) {
        return kNoWindow;
    }
    // A table waiting alone keeps its earlier time in front.
    if (m_line.size() > 1) {
        // It keeps its turn, behind the others: it is not in front while it waits there.
        std::rotate(m_line.begin(), m_line.begin() + 1, m_line.end());
        m_line.back().InFrontSinceMs = -1;
        m_line.front().InFrontSinceMs = nowMs;
    }
    return m_line.front().Table;
}

std::optional<std::int64_t> AttentionQueue::inFrontSince(WindowHandle table) const {
    const std::lock_guard lock(m_mutex);
    if (m_line.empty() || m_line.front().Table != table) {
        return std::nullopt;
    }
    return m_line.front().InFrontSinceMs;
}

std::size_t AttentionQueue::Waiting() const {
    const std::lock_guard lock(m_mutex);
    return m_line.size();
}

std::vector<WindowHandle> AttentionQueue::Line() const {
    const std::lock_guard lock(m_mutex);
    // A copy, so the caller can go through it without the lock while the line changes.
    std::vector<WindowHandle> tables;
    for (const Entry& entry : m_line) {
        tables.push_back(entry.Table);
    }
    return tables;
}
