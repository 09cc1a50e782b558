// Windows that belong to another one (the charts of the settings dialog, the session window
// of the main window) open beside it rather than over its controls, by the rule both front
// ends share.
#pragma once

#include <windows.h>

#include <initializer_list>

// Moves a hidden window beside the anchor; a window already showing stays where it is. It
// opens on the main window's monitor and clear of the main window and of the other windows
// named, those showing, wherever the monitor has room.
void placeBeside(HWND window, HWND anchor, HWND mainWindow = nullptr,
                 std::initializer_list<HWND> alsoClear = {});
