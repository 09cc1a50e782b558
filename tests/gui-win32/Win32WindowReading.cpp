/*
 * Text is read into a buffer sized from the control's reported length and cut to what was copied;
 * richEditChar combines a character of that trimmed text with the format of a selection it sets.
 */
#include "Win32WindowReading.h"

#include <richedit.h>

#include <vector>

std::wstring richEditText(HWND box) {
    // The extra element holds the terminating null: 5 characters need 6.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    const int length = GetWindowTextW(box, text.data(), static_cast<int>(text.size()));
    std::wstring shown(text.data(), static_cast<std::size_t>(length));
    // A rich edit box ends its text with the paragraph mark.
    while (!shown.empty() && (shown.back() == L'\r' || shown.back() == L'\n')) {
        shown.pop_back();
    }
    return shown;
}

ShownChar richEditChar(HWND box, int position) {
    // The format query answers for the selection, so position 3 selects 3 to 4; the box keeps this
    // selection afterwards.
    SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position + 1));
    CHARFORMAT2W format = {};
    format.cbSize = sizeof format;
    SendMessageW(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    ShownChar shown;
    shown.Code = richEditText(box).at(static_cast<std::size_t>(position));
    shown.Face = format.szFaceName;
    shown.HeightTwips = format.yHeight;
    shown.Bold = (format.dwEffects & CFE_BOLD) != 0;
    shown.Color = format.crTextColor;
    return shown;
}

std::string WindowText(HWND window) {
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    const int length = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

RECT placeInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    // The RECT passes as two POINTs, so both corners go from screen to parent coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Tested before the deadline, so a condition already true succeeds even with a zero limit.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MSG message;
        // Empties the queue for all this thread's windows before the condition is tested again.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
    return true;
}
