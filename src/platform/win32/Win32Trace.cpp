#include "platform/win32/Win32Trace.h"

#include <windows.h>

void writeTraceLine(const std::string& line) {
    OutputDebugStringA(line.c_str());
}
