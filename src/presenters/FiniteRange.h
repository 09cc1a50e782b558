// A command-line number check that also refuses "nan" and the infinities: CLI11's Range
// compares, and every comparison with NaN is false, so "--speed nan" would pass it.
#pragma once

#include <CLI/CLI.hpp>

#include <cmath>
#include <string>

inline CLI::Validator finiteRange(double low, double high) {
    CLI::Validator range = CLI::Range(low, high);
    return CLI::Validator(
        [range](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) {
                return "Value " + text + " is not a finite number";
            }
            std::string copy = text;
            return range(copy);
        },
        range.get_description());
}
