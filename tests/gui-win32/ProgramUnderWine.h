// Helpers for the tests that start the real dorvane.exe (DORVANE_PROGRAM, set by the build)
// and drive it through its windows.
#pragma once

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

// The program's path as Windows spells it (the build hands a Unix path to a Wine run).
inline std::string programPath() {
    std::string path = DORVANE_PROGRAM;
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Until the condition holds or the limit has passed, with this thread's messages dispatched
// meanwhile (the windows it made must go on answering).
template <typename Condition> bool waitFor(Condition condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
