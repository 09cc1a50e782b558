// Letter case of 8-bit texts in the Windows-1252 code page, which the room's texts use.
#pragma once

#include <string>
#include <string_view>

std::string LowerCaseAnsi(std::string_view text);
