// ASCII letter case and blank trimming, the one set of rules that the card texts, the
// settings file, the version file, the room's pages and the signature files share: only A-Z
// and a-z have a case here (the Windows-1252 letters' case is common/AnsiText.h's). A layer
// of its own below the cards, so that every layer can use it.
#pragma once

#include <string>
#include <string_view>

// The blanks around an ini file's names and values: a CRLF file's "\r" is one.
inline constexpr std::string_view kLineBlanks = " \t\r";

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLowerCase(std::string_view text);

// Equal but for the case of ASCII letters.
bool equalsCaseless(std::string_view a, std::string_view b);

// The text without the blanks at either end (or only at its end).
std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kLineBlanks);
std::string_view trimTrailingBlanks(std::string_view text, std::string_view blanks = kLineBlanks);
