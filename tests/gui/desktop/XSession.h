// A private X display with a window manager, for the window tests that need what only a
// real window manager does: decorations and the functions it allows, minimising, stacking
// and focus. Xvfb on a free display, then xfwm4 on it (a window manager that honours what a
// window asks for in its title bar).
#pragma once

#include <string>
#include <sys/types.h>

class XSession {
public:
    // Starts both; Started() tells whether it worked and Problem() why not.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Started() const { return m_problem.empty(); }
    const std::string& Problem() const { return m_problem; }
    // ":N", for DISPLAY.
    const std::string& display() const { return m_display; }

private:
    void stop(pid_t& process);

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    std::string m_display;
    std::string m_problem;
};
