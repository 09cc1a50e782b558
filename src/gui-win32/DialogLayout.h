// Puts a dialog's controls at exact pixel places: dialog templates measure in dialog units,
// which follow the font's size, while the windows' layouts are given in pixels.
#pragma once

#include <windows.h>

#include <span>

struct ControlPlace {
    int Id;
    int Left;
    int Top;
    int Width;
    int Height;
};

// Sizes the dialog's client area and places each listed control.
void applyDialogLayout(HWND dialog, int clientWidth, int clientHeight,
                       std::span<const ControlPlace> places);

// The first descendant of a window with the given control id; null when there is none.
HWND findControl(HWND parent, int id);
