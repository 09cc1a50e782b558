// The decimal separator of the system's default locale, from the environment's locale (the
// Windows backend reads the system's own setting instead).
#include "common/NumberFormat.h"

#include <cctype>
#include <locale>

NumberFormat SystemNumberFormat() {
    NumberFormat format;
    try {
        const std::locale system("");
        const char separator = std::use_facet<std::numpunct<char>>(system).decimal_point();
        const auto c = static_cast<unsigned char>(separator);
        // A separator that could be part of a number otherwise would make texts ambiguous.
        if (std::ispunct(c) && separator != '-' && separator != '+') {
            format.DecimalSeparator = separator;
        }
    } catch (...) {
        // An unknown locale name in the environment: keep the point.
    }
    return format;
}
