// Where the tests find their second program: beside the test program itself.
#pragma once

#include <string>

std::string win32TestProgramPath();

// Runs a program with the command line and waits for it, keeping the calling thread's
// messages dispatched meanwhile (the program may send to this thread's windows). The exit
// code, or -1 when it could not be started or did not end within the time limit.
int runProgramPumpingMessages(const std::string& commandLine, unsigned timeoutMs);
