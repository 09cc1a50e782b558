// Converting between the core's integer window handles and Win32's HWND.
#pragma once

#include "platform/WindowHandle.h"

#include <windows.h>

#include <cstdint>

inline HWND toHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

inline WindowHandle fromHwnd(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(window));
}
