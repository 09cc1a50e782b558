// Window handles as the core sees them: plain integers, 0 meaning none.
#pragma once

#include <cstdint>
#include <string>

using WindowHandle = std::int64_t;
inline constexpr WindowHandle kNoWindow = 0;

// Handles are kept in text lists as signed decimal integers.
inline std::string handleToText(WindowHandle handle) {
    return std::to_string(handle);
}
