// One running instance per program file: a named mutex keyed on the program file's path
// tells a later start that an instance runs; the later start hands its command line to the
// running one (WM_COPYDATA to its hidden window), which brings its window forward.
#pragma once

#include "platform/WindowHandle.h"

#include <functional>
#include <string>

struct HWND__;

class Win32SingleInstance {
public:
    using CommandLineHandler = std::function<void(const std::string& commandLine)>;

    // Takes the program file's mutex. The first instance also opens its hidden window,
    // on the calling thread, whose messages that thread must pump.
    explicit Win32SingleInstance(const std::string& programFilePath);
    ~Win32SingleInstance();
    Win32SingleInstance(const Win32SingleInstance&) = delete;
    Win32SingleInstance& operator=(const Win32SingleInstance&) = delete;

    // Whether an instance of the same program file was already running at construction.
    bool anotherInstanceRuns() const { return m_anotherRuns; }
    // Whether the guard's object could be made or opened at all (another user's object of
    // the name that refuses us cannot be); without it two instances could run unseen.
    bool available() const { return m_mutex != nullptr; }

    // Later start: hands the command line to the running instance, which brings its window
    // forward. False when no running instance answered within a few seconds.
    bool handOver(const std::string& commandLine) const;

    // First instance: the window brought forward (restored when minimised) when a later
    // start hands over, and who receives the handed-over command lines.
    void setFrontWindow(WindowHandle window) { m_frontWindow = window; }
    void onCommandLine(CommandLineHandler handler) { m_onCommandLine = std::move(handler); }

private:
    static long long __stdcall windowProcedure(HWND__* window, unsigned message,
                                               unsigned long long wParam, long long lParam);

    std::string m_key;
    void* m_mutex = nullptr;
    bool m_anotherRuns = false;
    HWND__* m_window = nullptr;
    WindowHandle m_frontWindow = kNoWindow;
    CommandLineHandler m_onCommandLine;
};

// The key of a program file for a user: the same for every spelling of its path that differs
// only in letter case or in "/" for "\", different for different files and users
// ("Dorvane.Instance.<SID>.<hash>"). Without a user, the current one.
std::string singleInstanceKey(const std::string& programFilePath);
std::string singleInstanceKey(const std::string& programFilePath, const std::string& userSid);

// The SID of the user the process runs as, in its text form ("S-1-5-21-..."); empty when
// the system does not tell.
std::string currentUserSid();

// The full path of the running program's file.
std::string currentProgramFilePath();
