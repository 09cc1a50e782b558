// The window-system calls of one monitoring pass at a Mansion table under Win32: the chat
// view's chain found, the buttons scanned for a turn and the look for new controls, against a
// table of real windows run by a thread of its own as a client's are. Each pass is counted in
// calls into the window system and timed, with the kept class names and with every answer
// asked afresh, side by side in one run. Prints one JSON line; usage:
//   dorvane_bench_window_calls [passes] [repetitions]
#include "monitor/MansionSite.h"
#include "monitor/StandaloneMonitorPorts.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// A table window with the chat view's chain and a bar of buttons on a turn, made and served
// by a thread of its own.
class ClientTable {
public:
    ClientTable() {
        std::promise<HWND> made;
        auto ready = made.get_future();
        m_thread = std::thread([this, &made] {
            made.set_value(build());
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) {
                DispatchMessageA(&message);
            }
            DestroyWindow(m_table);
        });
        m_table = ready.get();
    }
    ~ClientTable() {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    WindowHandle Handle() const { return fromHwnd(m_table); }

private:
    static void registerClass(const char* name) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = name;
        RegisterClassA(&windowClass);
    }
    static HWND child(HWND parent, const char* className, const char* text, RECT at, DWORD style,
                      int id) {
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                               at.right - at.left, at.bottom - at.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }
    HWND build() {
        m_threadId = GetCurrentThreadId();
        for (const char* name : {"TNGAME", "AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                                 "Shell DocObject View", "Internet Explorer_Server", "Bar"}) {
            registerClass(name);
        }
        const HWND table =
            CreateWindowExA(0, "TNGAME", "Table 938344 - No Limit Hold'em", WS_POPUP | WS_VISIBLE,
                            0, 0, 800, 600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        HWND parent = table;
        for (const char* name : {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                                 "Shell DocObject View", "Internet Explorer_Server"}) {
            parent = child(parent, name, "", {0, 0, 400, 300}, 0, 0);
        }
        const HWND bar = child(table, "Bar", "", {0, 0, 800, 600}, 0, 0);
        struct Control {
            const char* Text;
            RECT At;
            DWORD Style;
        };
        const Control controls[] = {
            {"Sit out next hand", {600, 512, 750, 530}, BS_AUTOCHECKBOX},
            {"Check", {264, 418, 392, 452}, BS_PUSHBUTTON},
            {"Fold", {264, 492, 392, 526}, BS_PUSHBUTTON},
            {"Bet", {408, 418, 536, 452}, BS_PUSHBUTTON},
            {"Raise", {408, 492, 536, 526}, BS_PUSHBUTTON},
            {"Pot", {336, 376, 392, 400}, BS_PUSHBUTTON},
            {"Fold in turn", {20, 440, 170, 460}, BS_AUTOCHECKBOX},
            {"Check/Fold in turn", {20, 465, 170, 485}, BS_AUTOCHECKBOX},
            {"Call any", {20, 490, 170, 510}, BS_AUTOCHECKBOX},
        };
        int id = 1000;
        for (const Control& control : controls) {
            child(bar, "Button", control.Text, control.At, control.Style, id++);
        }
        return table;
    }

    HWND m_table = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

struct PassFigures {
    double CallsPerPass = 0;
    double MedianMicroseconds = 0;
    double LeastMicroseconds = 0;
    double MostMicroseconds = 0;
};

PassFigures measure(Win32WindowSystem& windows, WindowHandle table, int passes, int repetitions) {
    StandaloneMonitorPorts ports{"hero", "C:\\"};
    MonitorEnvironment environment{windows,     ports.Browser,  ports.MainThread, ports.Clock,
                                   ports.Sound, ports.Messages, ports.Shell,      ports.Panels,
                                   ports.Host,  ports.Locks,    NumberFormat{'.'}};
    MansionSite site(environment);
    site.TableWindow = table;
    std::vector<double> times;
    const std::uint64_t before = windows.windowCalls();
    bool found = true;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        const auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < passes; ++pass) {
            if (site.findChatWindow(table) == kNoWindow) {
                std::fprintf(stderr, "no chat view\n");
                found = false;
            }
            if (!site.scanActionControls()) {
                std::fprintf(stderr, "no turn\n");
                found = false;
            }
            site.newControlsShown();
        }
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        times.push_back(took.count() / passes);
    }
    if (!found) {
        std::fprintf(stderr, "the table's chat view or turn was not found\n");
        std::exit(1);
    }
    std::sort(times.begin(), times.end());
    PassFigures figures;
    figures.CallsPerPass = static_cast<double>(windows.windowCalls() - before) /
                           (static_cast<double>(passes) * repetitions);
    figures.MedianMicroseconds = times[times.size() / 2];
    figures.LeastMicroseconds = times.front();
    figures.MostMicroseconds = times.back();
    return figures;
}

} // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    ClientTable table;
    Win32WindowSystem kept;
    Win32WindowSystem afresh{Win32WindowSystem::AskAfresh{}};
    // Interleaved, so that both meet the same machine.
    PassFigures keptFigures;
    PassFigures afreshFigures;
    for (int round = 0; round < 2; ++round) {
        afreshFigures = measure(afresh, table.Handle(), passes, repetitions);
        keptFigures = measure(kept, table.Handle(), passes, repetitions);
    }
    std::printf("{\"passes\":%d,\"repetitions\":%d,"
                "\"callsPerPassKept\":%.1f,\"callsPerPassAfresh\":%.1f,"
                "\"usPerPassKeptMedian\":%.1f,\"usPerPassKeptMin\":%.1f,\"usPerPassKeptMax\":%.1f,"
                "\"usPerPassAfreshMedian\":%.1f,\"usPerPassAfreshMin\":%.1f,"
                "\"usPerPassAfreshMax\":%.1f}\n",
                passes, repetitions, keptFigures.CallsPerPass, afreshFigures.CallsPerPass,
                keptFigures.MedianMicroseconds, keptFigures.LeastMicroseconds,
                keptFigures.MostMicroseconds, afreshFigures.MedianMicroseconds,
                afreshFigures.LeastMicroseconds, afreshFigures.MostMicroseconds);
    return 0;
}
