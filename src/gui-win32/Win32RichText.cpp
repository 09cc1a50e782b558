/*
 * Formats one line of text through messages to a rich edit control. setRichTextBaseFont stores the
 * base font as the control's default format, and setRichTextLine reads that default back for each
 * new line. The setters for single characters have to come after the line, since setting it wipes
 * their work, and each leaves the selection on its character.
 */
#include "gui-win32/Win32RichText.h"

#include <richedit.h>

#include <cwchar>

namespace {

// The DLL registers the rich edit window class, so it has to be loaded before a box is created.
// The static loads it on the first call and it stays loaded.
void loadRichEdit() {
    static const HMODULE library = LoadLibraryA("riched20.dll");
    (void)library;
}

void select(HWND box, int position) {
    // The end is exclusive: position 4 gives the range 4 to 5, the fifth character alone.
    SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position + 1));
}

void applyToSelection(HWND box, CHARFORMAT2W& format) {
    format.cbSize = sizeof format;
    SendMessageW(box, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

} // namespace

HWND createRichTextBox(HWND parent, int id, const RECT& place) {
    loadRichEdit();
    HWND box = CreateWindowExW(
        0, RICHEDIT_CLASSW, L"", WS_CHILD | WS_VISIBLE | ES_READONLY | ES_CENTER | ES_MULTILINE,
        place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    // No word wrap: the line is cut at the box's edge.
    SendMessageW(box, EM_SETTARGETDEVICE, 0, 1);
    return box;
}

void setRichTextBaseFont(HWND box, const RichTextFont& font) {
    CHARFORMAT2W format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD | CFM_COLOR;
    // The struct starts zeroed and the last place is not written, so a long name is cut but still
    // terminated.
    std::wcsncpy(format.szFaceName, font.Face.c_str(), LF_FACESIZE - 1);
    format.bCharSet = font.CharSet;
    format.yHeight = font.HeightTwips;
    format.dwEffects = font.Bold ? CFE_BOLD : 0;
    format.crTextColor = font.Color;
    SendMessageW(box, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(box, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

void setRichTextLine(HWND box, const std::wstring& line) {
    SetWindowTextW(box, line.c_str());
    // Back to the base font: formatting of an earlier line must not stay with the text.
    CHARFORMAT2W base = {};
    base.cbSize = sizeof base;
    SendMessageW(box, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&base));
    // Limits the reset to the attributes that setRichTextBaseFont sets.
    base.dwMask = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD | CFM_COLOR;
    SendMessageW(box, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&base));
    PARAFORMAT paragraph = {};
    paragraph.cbSize = sizeof paragraph;
    paragraph.dwMask = PFM_ALIGNMENT;
    paragraph.wAlignment = PFA_CENTER;
    // EM_SETPARAFORMAT works on the selection: 0 to -1 takes in the whole text, and 0 to 0
    // afterwards leaves nothing selected.
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    SendMessageW(box, EM_SETSEL, 0, 0);
}

void setRichTextColor(HWND box, int position, COLORREF color) {
    select(box, position);
    CHARFORMAT2W format = {};
    format.dwMask = CFM_COLOR;
    format.crTextColor = color;
    applyToSelection(box, format);
}

void setRichTextFace(HWND box, int position, const RichTextFont& font) {
    select(box, position);
    CHARFORMAT2W format = {};
    // Colour is not in the mask, so one set earlier stays. CFM_BOLD is, so a font without Bold
    // clears the weight.
    format.dwMask = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD;
    std::wcsncpy(format.szFaceName, font.Face.c_str(), LF_FACESIZE - 1);
    format.bCharSet = font.CharSet;
    format.yHeight = font.HeightTwips;
    format.dwEffects = font.Bold ? CFE_BOLD : 0;
    applyToSelection(box, format);
}

void setRichTextSize(HWND box, int position, LONG heightTwips) {
    select(box, position);
    CHARFORMAT2W format = {};
    // For the same character this has to follow setRichTextFace, which sets the size too.
    format.dwMask = CFM_SIZE;
    format.yHeight = heightTwips;
    applyToSelection(box, format);
}

std::wstring ansiToWide(const std::string& text) {
    // A length of 0 is an error to MultiByteToWideChar, hence the early return.
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}
