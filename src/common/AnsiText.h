// 8-bit texts in the Windows-1252 code page, which the room's pages and the settings file
// use: letter case, and the conversion from and to the UTF-8 of typed and command-line text.
#pragma once

#include <string>
#include <string_view>

std::string lowerCaseAnsi(std::string_view text);
char lowerCaseAnsiChar(char c);

// The outcome of turning UTF-8 text into Windows-1252.
struct AnsiConversion {
    // The converted text, with "?" for each character that could not be converted.
    std::string Text;
    bool Ok = true;
    // When not Ok, what went wrong, fit to follow "cannot be used: ", e.g.
    // it holds "Ł" (U+0141), a character outside the Windows-1252 code page.
    std::string Problem;
};

// Strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF); a malformed
// sequence is not Ok, and so is a character the code page has no byte for.
AnsiConversion utf8ToAnsi(std::string_view utf8);
// One code point (up to U+10FFFF) appended in UTF-8.
void appendUtf8(std::string& out, char32_t code);
// Windows-1252 to UTF-8; the five bytes the code page leaves undefined become U+FFFD.
std::string ansiToUtf8(std::string_view ansi);
