// Windows that belong to another one (the charts of the settings dialog, the session window
// of the main window) open beside it rather than over its controls, by the rule both front
// ends share.
#pragma once

#include <windows.h>

// Moves a hidden window beside the anchor; a window already showing stays where it is.
void PlaceBeside(HWND window, HWND anchor);
