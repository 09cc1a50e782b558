#include "platform/win32/Win32MainThread.h"

#include "platform/WaitForPosted.h"

#include <windows.h>

namespace {

constexpr const char* kWindowClass = "DorvaneMainThreadHandOff";
// Sent to the hand-off window when work is queued.
constexpr UINT kRunQueued = WM_APP + 1;

void registerWindowClass(WNDPROC procedure) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    // A second registration in the same process fails harmlessly.
    RegisterClassA(&windowClass);
}

} // namespace

static_assert(sizeof(WPARAM) == sizeof(unsigned long long) && sizeof(LPARAM) == sizeof(long long));

Win32MainThread::Win32MainThread() : m_mainThreadId(GetCurrentThreadId()) {
    registerWindowClass(&Win32MainThread::windowProcedure);
    m_window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32MainThread::~Win32MainThread() {
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

bool Win32MainThread::isMainThread() const {
    return GetCurrentThreadId() == m_mainThreadId;
}

long long __stdcall Win32MainThread::windowProcedure(HWND__* window, unsigned message,
                                                     unsigned long long wParam, long long lParam) {
    if (message == kRunQueued) {
        if (auto* self =
                reinterpret_cast<Win32MainThread*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            self->runQueued();
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Win32MainThread::runQueued() {
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty()) {
                return;
            }
            next = std::move(m_queue.front());
            m_queue.pop_front();
        }
        next();
    }
}

void Win32MainThread::invoke(const std::function<void()>& function) {
    if (isMainThread()) {
        function();
        return;
    }
    runPostedAndWait([this](std::function<void()> work) { post(std::move(work)); }, function);
}

void Win32MainThread::post(std::function<void()> function) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(m_mutex);
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(function));
    }
    // One message per batch: the window runs everything queued when it comes.
    if (wasEmpty) {
        PostMessageA(m_window, kRunQueued, 0, 0);
    }
}

void Win32MainThread::runPending() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Work queued by the main thread itself after its message was taken.
    runQueued();
}

void Win32MainThread::runFor(std::chrono::nanoseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        runPending();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
}
