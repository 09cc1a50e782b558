// Decimal numbers with a chosen separator. std::to_chars/std::from_chars do the digit work
// because they ignore every locale; only the separator character is swapped afterwards.
#include "common/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <stdexcept>
#include <system_error>

namespace {

// Writes the number with '.' and then puts the format's separator in its place.
std::string formatWith(long double value, std::chars_format style, int precision,
                       const NumberFormat& format) {
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    if (result.ec != std::errc{}) {
        // Only a fixed-format text of an enormous value can overflow the buffer.
        return formatWith(value, std::chars_format::general, 15, format);
    }
    std::string text(buffer, result.ptr);
    // "-0.00" reads as a sign error to a user; a value that rounds to zero shows unsigned.
    if (!text.empty() && text.front() == '-' &&
        text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    for (char& c : text) {
        if (c == '.') {
            c = format.DecimalSeparator;
        }
    }
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

[[noreturn]] void throwNotANumber(std::string_view text) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid floating point value");
}

} // namespace

std::string formatFixed2(long double value, const NumberFormat& format) {
    return formatWith(value, std::chars_format::fixed, 2, format);
}

std::string formatOneDecimal(long double value, const NumberFormat& format) {
    return formatWith(value, std::chars_format::fixed, 1, format);
}

std::string formatShortestNumber(long double value, const NumberFormat& format) {
    return formatWith(value, std::chars_format::general, 15, format);
}

long double parseDecimal(std::string_view text, const NumberFormat& format) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    const std::string_view body = text.substr(begin, end - begin);

    // Validate the shape ourselves: from_chars alone would accept "inf", "nan", exponents
    // and the point of the C locale.
    std::string canonical;
    std::size_t i = 0;
    if (i < body.size() && (body[i] == '-' || body[i] == '+')) {
        if (body[i] == '-') {
            canonical += '-';
        }
        ++i;
    }
    bool digits = false;
    bool separatorSeen = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            canonical += c;
            digits = true;
        } else if (c == format.DecimalSeparator && !separatorSeen) {
            canonical += '.';
            separatorSeen = true;
        } else {
            throwNotANumber(text);
        }
    }
    if (!digits) {
        throwNotANumber(text);
    }

    // Up to 19 digits and 27 decimals, the digits as a whole number and the power of ten
    // are both exact in a long double, so one division rounds the value correctly. MinGW's
    // from_chars reads a long double only to double precision, so it is left the longer texts.
    const std::size_t point = canonical.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : canonical.size() - point - 1;
    const std::size_t digitCount =
        canonical.size() - (canonical[0] == '-') - (point != std::string::npos);
    if (digitCount <= 19 && decimals <= 27) {
        unsigned long long whole = 0;
        for (const char c : canonical) {
            if (c >= '0' && c <= '9') {
                whole = whole * 10 + static_cast<unsigned>(c - '0');
            }
        }
        long double scale = 1;
        for (std::size_t d = 0; d < decimals; ++d) {
            scale *= 10;
        }
        const long double magnitude = static_cast<long double>(whole) / scale;
        return canonical[0] == '-' ? -magnitude : magnitude;
    }

    long double value = 0;
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec != std::errc{} || result.ptr != last) {
        throwNotANumber(text);
    }
    return value;
}
