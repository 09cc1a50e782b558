#include "Win32TestProgramPath.h"

#include "platform/win32/Win32SingleInstance.h"

#include <windows.h>

std::string win32TestProgramPath() {
    auto path = currentProgramFilePath();
    path.resize(path.find_last_of('\\') + 1);
    return path + "dorvane_win32_test_program.exe";
}

int runProgramPumpingMessages(const std::string& commandLine, unsigned timeoutMs) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string mutableCommandLine = commandLine;
    if (!CreateProcessA(nullptr, mutableCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    CloseHandle(process.hThread);
    const DWORD end = GetTickCount() + timeoutMs;
    int exitCode = -1;
    for (;;) {
        const DWORD now = GetTickCount();
        const DWORD left = static_cast<LONG>(end - now) > 0 ? end - now : 0;
        const DWORD woken =
            MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, left, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            exitCode = static_cast<int>(code);
            break;
        }
        if (woken != WAIT_OBJECT_0 + 1) {
            TerminateProcess(process.hProcess, 99);
            break;
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    CloseHandle(process.hProcess);
    return exitCode;
}
