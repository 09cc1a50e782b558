#include "platform/win32/Win32SingleInstance.h"

#include <windows.h>

#include <sddl.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kWindowClass = "DorvaneSingleInstance";
// Marks our WM_COPYDATA among any others the window might receive.
constexpr ULONG_PTR kCommandLineTag = 0x44564E31; // "DVN1"

} // namespace

std::string currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::string sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        char* text = nullptr;
        if (ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            sid = text;
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return sid;
}

std::string singleInstanceKey(const std::string& programFilePath) {
    return singleInstanceKey(programFilePath, currentUserSid());
}

std::string singleInstanceKey(const std::string& programFilePath, const std::string& userSid) {
    // Kernel object names may not hold "\", and Windows paths ignore letter case: the key
    // is a hash of the path spelled one way, FNV-1a over 64 bits. The user's SID makes it
    // the user's own: another user of the session has other objects.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : programFilePath) {
        const char folded =
            c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        hash ^= static_cast<unsigned char>(folded);
        hash *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, ".%016llx", static_cast<unsigned long long>(hash));
    return "Dorvane.Instance." + (userSid.empty() ? std::string("nosid") : userSid) + text;
}

std::string currentProgramFilePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

Win32SingleInstance::Win32SingleInstance(const std::string& programFilePath)
    : m_key(singleInstanceKey(programFilePath)) {
    // Local\: one instance per user session, as the user sees the program; the key holds
    // the user's SID, so another user of the session neither meets nor blocks it.
    m_mutex = CreateMutexA(nullptr, FALSE, ("Local\\" + m_key).c_str());
    m_anotherRuns = m_mutex && GetLastError() == ERROR_ALREADY_EXISTS;
    if (m_anotherRuns) {
        return;
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Win32SingleInstance::windowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass); // a second registration in the process fails harmlessly
    // A top-level window that is never shown, not a message-only one: a later start finds it
    // among the desktop's windows. Under Wine a message-only window made while the desktop
    // process was still starting could not be found by other processes.
    m_window = CreateWindowExA(WS_EX_TOOLWINDOW, kWindowClass, m_key.c_str(), WS_POPUP, 0, 0, 0, 0,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32SingleInstance::~Win32SingleInstance() {
    if (m_window) {
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_mutex) {
        CloseHandle(m_mutex);
    }
}

bool Win32SingleInstance::handOver(const std::string& commandLine) const {
    // The running instance opens its window just after taking the mutex; give it time.
    HWND running = nullptr;
    for (int attempt = 0; attempt < 50 && !running; ++attempt) {
        running = FindWindowA(kWindowClass, m_key.c_str());
        if (!running) {
            Sleep(100);
        }
    }
    if (!running) {
        return false;
    }
    // Only a process that the user is working with may bring a window forward; this start
    // lends that right to the running instance.
    DWORD processId = 0;
    GetWindowThreadProcessId(running, &processId);
    AllowSetForegroundWindow(processId);
    COPYDATASTRUCT data{};
    data.dwData = kCommandLineTag;
    data.cbData = static_cast<DWORD>(commandLine.size() + 1);
    data.lpData = const_cast<char*>(commandLine.c_str());
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, 5000, &answer) == 0 ||
        answer == FALSE) {
        return false;
    }
    // The answer names the running instance's window in front. This start, which the user
    // has just made, may switch to it itself, where the running one's own switch can be
    // refused or lost; it looks again for a moment, and switches again, until the running
    // one is in front.
    if (const auto front = reinterpret_cast<HWND>(answer); answer != TRUE && IsWindow(front)) {
        const auto runningInFront = [processId] {
            DWORD inFront = 0;
            GetWindowThreadProcessId(GetForegroundWindow(), &inFront);
            return inFront == processId;
        };
        for (int look = 0; look < 20 && !runningInFront() && IsWindow(front); ++look) {
            SetForegroundWindow(front);
            Sleep(100);
        }
    }
    return true;
}

long long __stdcall Win32SingleInstance::windowProcedure(HWND__* window, unsigned message,
                                                         unsigned long long wParam,
                                                         long long lParam) {
    if (message != WM_COPYDATA) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    auto* self = reinterpret_cast<Win32SingleInstance*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!self || !data || data->dwData != kCommandLineTag) {
        return FALSE;
    }
    const auto front = reinterpret_cast<HWND>(static_cast<std::intptr_t>(self->m_frontWindow));
    if (front) {
        if (IsIconic(front)) {
            ShowWindow(front, SW_RESTORE);
        }
        SetForegroundWindow(front);
    }
    if (self->m_onCommandLine) {
        // The text ends at its NUL, or at the data's end if the sender sent none.
        const auto* text = static_cast<const char*>(data->lpData);
        std::string commandLine(text, data->cbData);
        if (const auto nul = commandLine.find('\0'); nul != std::string::npos) {
            commandLine.resize(nul);
        }
        self->m_onCommandLine(commandLine);
    }
    // The window in front, for the later start to switch to as well.
    return front ? reinterpret_cast<LRESULT>(front) : TRUE;
}
