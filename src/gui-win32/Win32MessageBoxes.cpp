/*
 * The box holds its caller until it is dismissed; the line on standard error is flushed and
 * returns at once.
 */
#include "gui-win32/Win32MessageBoxes.h"

#include <windows.h>

#include <iostream>

void Win32MessageBox::showMessage(const std::string& text) {
    MessageBoxA(GetActiveWindow(), text.c_str(), "Dorvane", MB_OK | MB_TASKMODAL);
}

void ConsoleMessages::showMessage(const std::string& text) {
    std::cerr << "Dorvane: " << text << std::endl;
}
