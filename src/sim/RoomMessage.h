// The messages on the pipe between the simulated room and its client programs: a list of
// byte strings, sent as the number of strings and then each string's length and bytes, the
// counts as 32-bit little-endian numbers, so that texts in Windows-1252 pass unchanged.
// The other end is another process: what it announces is checked before anything is
// allocated for it, and numbers in its texts are read without exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RoomMessageLimits {
    // A window list holds twelve strings per window; a room has a few hundred windows.
    std::uint32_t MaxParts = 1u << 20;
    // All strings together; a chat page is at most a few megabytes.
    std::uint32_t MaxBytes = 64u << 20;
};

// Fills exactly size bytes, or answers false (the connection is gone).
using ReadExactly = std::function<bool(char* data, std::size_t size)>;

std::string encodeRoomMessage(const std::vector<std::string>& parts);
// The next message; none when the connection ended, or when the message announces more
// strings or bytes than the limits allow (the connection is then of no further use).
std::optional<std::vector<std::string>> decodeRoomMessage(const ReadExactly& read,
                                                          RoomMessageLimits limits = {});

// A whole decimal number with an optional minus sign and nothing else; none otherwise
// (also when it does not fit).
std::optional<std::int64_t> parseRoomNumber(std::string_view text);
