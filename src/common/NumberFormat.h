// Decimal numbers as the user's locale writes them: formatting and strict parsing with a
// chosen decimal separator, independent of the process's global C/C++ locale.
#pragma once

#include <string>
#include <string_view>

struct NumberFormat {
    char DecimalSeparator = '.';
};

// Pattern "0.00": two decimals, at least one integer digit ("69.23", "0.59", "100.00").
std::string formatFixed2(long double value, const NumberFormat& format);
// One decimal ("1.0", "0.8").
std::string formatOneDecimal(long double value, const NumberFormat& format);
// The shortest text that shows the value, at most 15 significant digits, no trailing zeros
// in the fraction ("100", "69.23", "0.59").
std::string formatShortestNumber(long double value, const NumberFormat& format);

// Reads an optionally signed decimal number written with the format's separator; blanks
// around it are allowed. Throws std::invalid_argument for anything else, the empty text
// included.
long double parseDecimal(std::string_view text, const NumberFormat& format);
