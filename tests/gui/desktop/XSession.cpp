/*
 * Brings up a virtual X server and then a window manager on it, and takes both down again. The
 * constructor works in strict order: look for the programs, start Xvfb, learn its display number
 * from a pipe, start xfwm4 on that display, and poll until it has announced itself. A step that
 * fails leaves its reason in m_problem, stops what was already started, and returns without
 * throwing. The process ids are reset to -1 once stopped, so the destructor can run after a failed
 * start too.
 */
#include "XSession.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it, so the end is clamped to the length. For
        // "/usr/bin:/bin" the ends are 8 and 13, and the next start, 14, ends the loop.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Takes the arguments by value because argv needs writable char pointers, which point into these
// strings until the call is made. Returns -1 when the process could not be started.
pid_t spawn(std::vector<std::string> arguments, const std::string& display = {}) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Quiet: their chatter is not the tests' output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child's environment: this process's, with DISPLAY naming the display when given.
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        // An inherited DISPLAY is left out when a new one is given, so the child finds just one
        // entry.
        if (display.empty() || std::string(*variable).rfind("DISPLAY=", 0) != 0) {
            variables.emplace_back(*variable);
        }
    }
    if (!display.empty()) {
        variables.push_back("DISPLAY=" + display);
    }
    // Pointers are taken only once the list of variables is complete: a later push_back could move
    // the strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = -1;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

// Reads the display number Xvfb writes once it accepts connections.
std::string readDisplay(int fd, std::chrono::seconds limit) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd waiting{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the limit is checked between them. The number may
        // arrive in pieces, so text is collected up to the newline: "99\n" becomes ":99".
        if (poll(&waiting, 1, 100) > 0) {
            std::array<char, 32> buffer{};
            const ssize_t got = read(fd, buffer.data(), buffer.size());
            if (got <= 0) {
                break;
            }
            text.append(buffer.data(), static_cast<std::size_t>(got));
            if (text.find('\n') != std::string::npos) {
                return ":" + text.substr(0, text.find('\n'));
            }
        }
    }
    return {};
}

bool windowManagerRunning(const std::string& display) {
    const std::string command =
        "DISPLAY=" + display + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    std::array<char, 256> buffer{};
    std::string output;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    pclose(pipe);
    // A window manager that follows the EWMH standard sets this property on the root window, and
    // xprop prints "window id" only when it is set.
    return output.find("window id") != std::string::npos;
}

} // namespace

XSession::XSession() {
    for (const char* program : {"Xvfb", "xfwm4", "dbus-run-session", "xprop"}) {
        if (!onPath(program)) {
            m_problem = std::string(program) +
                        " is not installed (Debian packages xvfb, xfwm4, dbus-daemon, x11-utils)";
            return;
        }
    }
    std::array<int, 2> pipeEnds{};
    // Plain pipe() leaves close-on-exec off, so Xvfb inherits the write end under the number
    // passed to it. With that flag set, the number would name nothing in the child.
    if (pipe(pipeEnds.data()) != 0) {
        m_problem = "no pipe for the display number";
        return;
    }
    // -displayfd picks a free display and names it on the pipe once it is ready. The write
    // end stays open in this process too, but only Xvfb writes to it.
    m_server = spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                      "1280x1024x24", "-nolisten", "tcp"});
    m_display = m_server > 0 ? readDisplay(pipeEnds[0], std::chrono::seconds(20)) : "";
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (m_display.empty()) {
        m_problem = "no X server could be started (Xvfb)";
        stop(m_server);
        return;
    }
    // xfwm4 keeps its settings in xfconf, which it reaches over a session bus of its own.
    m_windowManager = spawn(
        {"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"}, m_display);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!windowManagerRunning(m_display)) {
        // A failed spawn gives up at the first check instead of polling for 20 seconds.
        if (std::chrono::steady_clock::now() > end || m_windowManager <= 0) {
            m_problem = "the window manager (xfwm4) did not start";
            stop(m_windowManager);
            stop(m_server);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

XSession::~XSession() {
    // The server first: the window manager and everything its bus started end with it.
    stop(m_server);
    stop(m_windowManager);
}

void XSession::stop(pid_t& process) {
    if (process <= 0) {
        return;
    }
    // Only the server is told to end at once. The window manager first gets up to five seconds to
    // exit by itself after losing its display, then SIGTERM as well. waitpid returns 0 while the
    // child still runs, and collecting it leaves no zombie.
    if (process == m_server) {
        kill(process, SIGTERM);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(process, SIGTERM);
            waitpid(process, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    process = -1;
}
