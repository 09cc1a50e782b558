// The hand-off to the main thread over the Windows message loop: a hidden message-only
// window on the main thread runs the queued work when its message arrives, so that work
// handed over also runs while the main thread pumps messages for its other windows.
#pragma once

#include "platform/MainThread.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

struct HWND__;

class Win32MainThread : public IMainThread {
public:
    // The thread that constructs it is the main thread; it must pump its messages (runPending,
    // runFor or a message loop of its own) for queued work to run.
    Win32MainThread();
    ~Win32MainThread() override;
    Win32MainThread(const Win32MainThread&) = delete;
    Win32MainThread& operator=(const Win32MainThread&) = delete;

    void invoke(const std::function<void()>& function) override;
    void post(std::function<void()> function) override;

    // Main thread: dispatches every message waiting for the thread's windows, the queued
    // work among them, and returns when none is left.
    void runPending() override;
    // Main thread: dispatches messages as they come, for at most the given real time.
    void runFor(std::chrono::nanoseconds duration);

    bool isMainThread() const;

private:
    static long long __stdcall windowProcedure(HWND__* window, unsigned message,
                                               unsigned long long wParam, long long lParam);
    void runQueued();

    unsigned long m_mainThreadId;
    HWND__* m_window = nullptr;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue; // guarded by m_mutex
};
