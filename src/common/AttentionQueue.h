// The tables whose kept hand waits for the user, in the order their turns opened. Each of them
// gives its own sign at once (tone and panel); only the one in front is brought to the front
// of the desktop, so that the user is not pulled between tables, and when its turn ends the
// next in line takes its place. Safe from any thread; one line serves every monitor of a run.
#pragma once

#include "platform/WindowHandle.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

class AttentionQueue {
public:
    // The table's turn opened at openedAtMs: it joins the line, behind every table whose turn
    // opened earlier. The table in front keeps its place whatever joins. A table alone comes
    // to the front at nowMs. Gives how many tables are ahead of it; a table already in line
    // keeps its place.
    std::size_t Join(WindowHandle table, std::int64_t openedAtMs, std::int64_t nowMs);
    // The table's turn is over (or its monitor stops). When it was in front, the next in line
    // comes to the front at nowMs: gives that table, or kNoWindow when there is none (also
    // when the table leaving was not in front).
    WindowHandle Leave(WindowHandle table, std::int64_t nowMs);
    // The user asked for the next table: the one in front goes to the back of the line and
    // the next comes to the front at nowMs. Gives the table now in front (the same one when
    // it waits alone), or kNoWindow when no table waits.
    WindowHandle nextToFront(std::int64_t nowMs);
    // When the table came to the front; none while it waits behind another or is not in line.
    std::optional<std::int64_t> inFrontSince(WindowHandle table) const;
    // How many tables wait for the user, the one in front included.
    std::size_t Waiting() const;
    // The tables in line, the one in front first.
    std::vector<WindowHandle> Line() const;

private:
    struct Entry {
        WindowHandle Table = kNoWindow;
        std::int64_t OpenedAtMs = 0;
        std::int64_t InFrontSinceMs = -1; // -1: not yet in front
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_line; // guarded by m_mutex; the front first
};
