// The messages on the simulated room's pipe: what one end sends the other reads back; what
// a faulty or hostile other end announces is refused before it is allocated; numbers in the
// texts are read without exceptions.
#include "sim/RoomMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The other end of the pipe: the bytes it sent, read in order. Records the largest read
// asked for, which is what the receiving side was prepared to allocate at once.
struct SentBytes {
    explicit SentBytes(std::string bytes) : Bytes(std::move(bytes)) {}

    ReadExactly Reader() {
        return [this](char* data, std::size_t size) {
            LargestRead = std::max(LargestRead, size);
            if (size > Bytes.size() - At) {
                return false;
            }
            std::memcpy(data, Bytes.data() + At, size);
            At += size;
            return true;
        };
    }

    std::string Bytes;
    std::size_t At = 0;
    std::size_t LargestRead = 0;
};

std::string count(std::uint32_t n) {
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                       static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
}

TEST(RoomMessageTest, WhatIsSentIsReadBackInOrder) {
    const std::vector<std::vector<std::string>> messages = {
        {},
        {"windows", "4242"},
        {"text", std::string("caf\xE9 <b>\0x</b>", 13), ""},
        {std::string(100000, 'p')},
    };
    std::string stream;
    for (const auto& message : messages) {
        stream += encodeRoomMessage(message);
    }
    EXPECT_EQ(encodeRoomMessage({"ok"}), count(1) + count(2) + "ok");
    SentBytes sent(stream);
    for (const auto& message : messages) {
        EXPECT_EQ(decodeRoomMessage(sent.Reader()), message);
    }
    EXPECT_FALSE(decodeRoomMessage(sent.Reader()).has_value()) << "the connection has ended";
}

TEST(RoomMessageTest, AnnouncedSizesBeyondTheLimitsAreRefusedUnallocated) {
    const RoomMessageLimits limits{1000, 1 << 20};
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] = {
        {"every string there can be", count(0xFFFFFFFF)},
        {"one string too many", count(1001)},
        {"a string of four gigabytes", count(1) + count(0xFFFFFFFF) + "abc"},
        {"strings that add up past the limit",
         count(3) + count(600'000) + std::string(600'000, 'a') + count(600'000)},
        {"a message cut short", count(2) + count(3) + "ab"},
        {"a count cut short", std::string("\x01\x00", 2)},
    };
    for (const Case& c : cases) {
        SentBytes sent(c.bytes);
        EXPECT_FALSE(decodeRoomMessage(sent.Reader(), limits).has_value()) << c.what;
        EXPECT_LE(sent.LargestRead, 600'000u) << c.what;
    }
    SentBytes atTheLimits(count(2) + count(1 << 19) + std::string(1 << 19, 'a') + count(1 << 19) +
                          std::string(1 << 19, 'b'));
    const auto read = decodeRoomMessage(atTheLimits.Reader(), limits);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 2u);
}

TEST(RoomMessageTest, NumbersAreWholeDecimalsOrNothing) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    } const cases[] = {
        {"0", 0},
        {"4242", 4242},
        {"-17", -17},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseRoomNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

} // namespace
