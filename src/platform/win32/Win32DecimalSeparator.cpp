// The decimal separator of the system's default locale, as Windows keeps it.
#include "platform/SystemBackend.h"

#include <windows.h>

#include <cctype>

char systemDecimalSeparator() {
    char separator[8] = {};
    if (GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) == 2) {
        // One character and its NUL. A separator that could be part of a number otherwise
        // would make texts ambiguous; keep the point then.
        const char c = separator[0];
        if (std::ispunct(static_cast<unsigned char>(c)) && c != '-' && c != '+') {
            return c;
        }
    }
    return '.';
}
