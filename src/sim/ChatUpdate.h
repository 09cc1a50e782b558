// What a window that shows a table's chat needs to catch up with the room's page.
#pragma once

#include <cstdint>
#include <string>

struct ChatUpdate {
    // Whole: Html is the page's end, to be shown in place of what the view had. Otherwise
    // Html is what was written to the page after the view's part, to be appended.
    bool Whole = true;
    std::string Html;
    // The page's character number (counted since the table opened) after Html's end: the
    // position to ask from next time.
    std::uint64_t End = 0;
};
