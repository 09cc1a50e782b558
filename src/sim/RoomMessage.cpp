// Framing and numbers of the room's pipe, free of the pipe itself so that both can be
// checked on any system.
#include "sim/RoomMessage.h"

#include <algorithm>
#include <charconv>

namespace {

void putCount(std::string& out, std::uint32_t count) {
    // Shifting writes the lowest byte first whatever the machine's own byte order: 258 goes out as
    // 02 01 00 00.
    for (int byte = 0; byte < 4; ++byte) {
        out.push_back(static_cast<char>((count >> (8 * byte)) & 0xFF));
    }
}

std::optional<std::uint32_t> getCount(const ReadExactly& read) {
    // Unsigned bytes keep values from 0x80 up from being sign-extended and spilling into the
    // higher bytes of the count.
    unsigned char bytes[4];
    if (!read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

std::string encodeRoomMessage(const std::vector<std::string>& parts) {
    std::string buffer;
    // The parts "ab" and "" take 14 bytes: the count 2, the size 2, the two letters, and the size
    // 0.
    putCount(buffer, static_cast<std::uint32_t>(parts.size()));
    for (const std::string& part : parts) {
        putCount(buffer, static_cast<std::uint32_t>(part.size()));
        buffer += part;
    }
    return buffer;
}

std::optional<std::vector<std::string>> decodeRoomMessage(const ReadExactly& read,
                                                          RoomMessageLimits limits) {
    const auto count = getCount(read);
    // A count equal to the limit still passes.
    if (!count || *count > limits.MaxParts) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    // Room for what the count announces only as the strings arrive.
    parts.reserve(std::min<std::uint32_t>(*count, 1024));
    // Kept in 64 bits because the announced sizes are 32-bit each; a 32-bit sum could wrap round
    // and slip under the limit.
    std::uint64_t total = 0;
    for (std::uint32_t n = 0; n < *count; ++n) {
        const auto size = getCount(read);
        if (!size) {
            return std::nullopt;
        }
        total += *size;
        // Must come before the string is created, since the announced size decides how much memory
        // that takes.
        if (total > limits.MaxBytes) {
            return std::nullopt;
        }
        std::string part(*size, '\0');
        // An empty part has no bytes to wait for, so the reader is not called.
        if (*size > 0 && !read(part.data(), *size)) {
            return std::nullopt;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

std::optional<std::int64_t> parseRoomNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it can't use, so "12a" parses as 12 and is refused
    // only because the end was not reached. It accepts no leading blank or plus sign, and reports
    // overflow through ec.
    if (text.empty() || result.ec != std::errc{} || result.ptr != last) {
        return std::nullopt;
    }
    return value;
}
