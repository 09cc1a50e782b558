#include "update/VersionNumber.h"

#include <charconv>
#include <limits>

int ParseVersionNumber(std::string_view text) {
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

namespace {

// The blanks the settings file's reader trims, so that both read a file alike.
std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

int ReadProgramVersion(std::string_view iniText) {
    bool inProgram = false;
    bool programSeen = false;
    while (!iniText.empty()) {
        const std::size_t end = iniText.find('\n');
        const std::string_view line = trimmedBlanks(iniText.substr(0, end));
        iniText = end == std::string_view::npos ? std::string_view() : iniText.substr(end + 1);
        if (line.starts_with('[')) {
            const std::size_t close = line.find(']');
            const std::string_view name =
                trimmedBlanks(line.substr(1, close == std::string_view::npos ? close : close - 1));
            // Only the first section of that name is read.
            inProgram = !programSeen && sameName(name, "Program");
            programSeen = programSeen || inProgram;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inProgram && equals != std::string_view::npos &&
            sameName(trimmedBlanks(line.substr(0, equals)), "Version")) {
            return ParseVersionNumber(trimmedBlanks(line.substr(equals + 1)));
        }
    }
    return 0;
}
