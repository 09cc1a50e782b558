// Version numbers as the version files hold them.
#pragma once

#include <string_view>

// A decimal integer (with an optional sign) or a hexadecimal one after "0x"; anything else,
// including the empty text and a number beyond the int range, gives 0.
int parseVersionNumber(std::string_view text);

// The version an ini text announces: key Version of section Program (names in any ASCII
// case, the first of each counts, blanks around names and values ignored), read as above;
// 0 when absent.
int readProgramVersion(std::string_view iniText);
