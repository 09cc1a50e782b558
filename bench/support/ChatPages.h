// Chat pages in the Mansion room's format for benchmarks: a long run of player chat and
// other lines, then one game with hole cards and as many board cards as asked.
#pragma once

#include <string>

// The common application-data folder the pages' picture addresses are under.
inline constexpr const char* kBenchAppData =
    "C:\\Documents and Settings\\All Users\\Application Data\\";

// A page of exactly `length` characters whose last game has the given hand number and
// `boardCards` (0, 3, 4 or 5) cards on the board.
std::string makeChatPage(std::size_t length, int handNumber, int boardCards);
