/*
 * Walks past n - 1 delimiters and copies what lies before the next one.
 */
#include "common/ExtractField.h"

std::string extractField(std::string_view text, char delimiter, int n) {
    if (text.empty() || n < 1) {
        return {};
    }
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const auto next = text.find(delimiter, start);
        if (next == std::string_view::npos) {
            return {};
        }
        start = next + 1;
    }
    const auto end = text.find(delimiter, start);
    // The last field has no delimiter after it, so npos takes the rest.
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}
