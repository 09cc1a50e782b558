/*
 * Converts text between UTF-8 and Windows-1252 and lowers the case of Windows-1252 bytes.
 * utf8ToAnsi decodes one code point at a time with decodeUtf8 and looks up its byte with
 * ansiByteOf; ansiToUtf8 goes the other way through the same kHighControls table and encodes with
 * appendUtf8. Input that cannot be converted stops neither direction: a substitute character takes
 * its place, and utf8ToAnsi also reports the first problem. Letter case goes by fixed byte ranges,
 * not by the locale.
 */
#include "common/AnsiText.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined. The
// other bytes are the same code points as in Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The reverse lookup, e.g. U+2019 at index 18 gives byte 0x92. U+0080 to U+009F get no byte, even
// where the code page leaves a hole.
std::optional<char> ansiByteOf(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// The code point that begins at text[at] and the number of bytes it takes; none for a
// malformed sequence.
std::optional<std::pair<char32_t, std::size_t>> decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return std::make_pair(char32_t{lead}, std::size_t{1});
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms,
        // and 0xF5 upwards would pass U+10FFFF.
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: C5 81 gives 0x05 << 6 | 0x01 = 0x141.
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, ED A0 80 to the
    // surrogate U+D800 and F4 90 80 80 to 0x110000.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::make_pair(code, length);
}

std::string codePointName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

} // namespace

char lowerCaseAnsiChar(char c) {
    const auto b = static_cast<unsigned char>(c);
    // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
        return static_cast<char>(b + 0x20);
    }
    if (b == 0x8A || b == 0x8C || b == 0x8E) {
        return static_cast<char>(b + 0x10);
    }
    // The lower case of 0x9F lies outside its own block, at 0xFF.
    if (b == 0x9F) {
        return static_cast<char>(0xFF);
    }
    return c;
}

std::string lowerCaseAnsi(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        c = lowerCaseAnsiChar(c);
    }
    return out;
}

AnsiConversion utf8ToAnsi(std::string_view utf8) {
    AnsiConversion result;
    result.Text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = decodeUtf8(utf8, at);
        if (!decoded) {
            if (result.Ok) {
                result.Ok = false;
                result.Problem = "it is not valid UTF-8 text (byte " + std::to_string(at + 1) + ")";
            }
            result.Text += '?';
            ++at;
            continue;
        }
        const auto [code, length] = *decoded;
        if (const auto byte = ansiByteOf(code)) {
            result.Text += *byte;
        } else {
            if (result.Ok) {
                result.Ok = false;
                result.Problem = "it holds \"" + std::string(utf8.substr(at, length)) + "\" (" +
                                 codePointName(code) +
                                 "), a character outside the Windows-1252 code page";
            }
            result.Text += '?';
        }
        at += length;
    }
    return result;
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    // Only a starting size: 0x80, for one, grows to three bytes.
    out.reserve(ansi.size());
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        if (byte >= 0x80 && byte <= 0x9F) {
            code = kHighControls[byte - 0x80] != 0 ? kHighControls[byte - 0x80]
                                                   : kReplacementCharacter;
        }
        appendUtf8(out, code);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t code) {
    // The limits pick the shortest form, as strict UTF-8 demands; 0x20AC takes the third branch
    // and becomes E2 82 AC.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
