#include "update/VersionNumber.h"

#include "common/IniFile.h"

#include <charconv>
#include <limits>

int parseVersionNumber(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Hexadecimal reads the 32 bits as they stand: "0xFFFFFFFF" is -1.
        unsigned int value = 0;
        const std::string_view digits = text.substr(2);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) {
            return 0;
        }
        return static_cast<int>(value);
    }
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
            return 0;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return 0;
    }
    return value;
}

int readProgramVersion(std::string_view iniText) {
    return parseVersionNumber(readIniString(iniText, "Program", "Version", ""));
}
