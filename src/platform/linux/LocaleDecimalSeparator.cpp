// The decimal separator of the system's default locale, from the environment's locale.
#include "platform/SystemBackend.h"

#include <cctype>
#include <locale>

char systemDecimalSeparator() {
    try {
        const std::locale system("");
        const char separator = std::use_facet<std::numpunct<char>>(system).decimal_point();
        const auto c = static_cast<unsigned char>(separator);
        // A separator that could be part of a number otherwise would make texts ambiguous.
        if (std::ispunct(c) && separator != '-' && separator != '+') {
            return separator;
        }
    } catch (...) {
        // An unknown locale name in the environment: keep the point.
    }
    return '.';
}
