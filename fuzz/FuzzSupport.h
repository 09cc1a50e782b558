// What every fuzz target shares: a property check that stops the run with a message, and
// the cutting of one input into its fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// A broken property is a finding: say which one, then abort so that libFuzzer saves the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline std::string_view fuzzInputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each separator byte; the last field takes the rest, separators and all,
// once maxFields - 1 fields have been cut off.
inline std::vector<std::string_view> splitFuzzInput(std::string_view input, char separator,
                                                    std::size_t maxFields) {
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < maxFields) {
        const auto at = input.find(separator);
        if (at == std::string_view::npos) {
            break;
        }
        fields.push_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    fields.push_back(input);
    return fields;
}
