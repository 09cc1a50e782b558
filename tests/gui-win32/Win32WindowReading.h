// Reading real Win32 controls back through their messages, and pumping the test thread's
// messages while waiting.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

// One character of a rich edit box as shown.
struct ShownChar {
    wchar_t Code = 0;
    std::wstring Face;
    LONG HeightTwips = 0;
    bool Bold = false;
    COLORREF Color = 0;
};

std::wstring richEditText(HWND box);
ShownChar richEditChar(HWND box, int position);
std::string WindowText(HWND window);
// The window's place in its parent's client area.
RECT placeInParent(HWND window);
// Dispatches the thread's messages until the condition holds or the real time has passed.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
