// Version numbers as the version files hold them.
#pragma once

#include <string_view>

// A decimal integer (with an optional sign) or a hexadecimal one after "0x"; anything else,
// including the empty text and a number beyond the int range, gives 0.
int ParseVersionNumber(std::string_view text);
