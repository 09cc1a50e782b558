// The rich edit boxes of the table panel: a one-line box with a base font, and formatting of
// single characters (font face, size, weight, colour). Main thread.
#pragma once

#include <windows.h>

#include <string>

struct RichTextFont {
    std::wstring Face;
    BYTE CharSet = DEFAULT_CHARSET;
    LONG HeightTwips = 0;
    bool Bold = false;
    COLORREF Color = 0;
};

constexpr LONG pointsToTwips(int points) {
    return points * 20;
}
// A character height in pixels at the standard 96 dots per inch.
constexpr LONG pixelsToTwips(int pixels) {
    return pixels * 15;
}

// A read-only, borderless, centred rich edit box without a tab stop.
HWND createRichTextBox(HWND parent, int id, const RECT& place);
void setRichTextBaseFont(HWND box, const RichTextFont& font);
// Replaces the box's text by the one line, centred, in the base font.
void setRichTextLine(HWND box, const std::wstring& line);
void setRichTextColor(HWND box, int position, COLORREF color);
void setRichTextFace(HWND box, int position, const RichTextFont& font);
void setRichTextSize(HWND box, int position, LONG heightTwips);

// Windows-1252 text as wide text.
std::wstring ansiToWide(const std::string& text);
