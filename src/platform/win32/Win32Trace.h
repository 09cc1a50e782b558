// Trace lines for the system's debugger output (DebugView, a debugger attached).
#pragma once

#include <string>

void writeTraceLine(const std::string& line);
