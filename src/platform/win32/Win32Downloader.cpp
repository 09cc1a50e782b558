#include "platform/win32/Win32Downloader.h"

#include "platform/win32/Win32ComRef.h"

#include <windows.h>

#include <urlmon.h>
#include <wininet.h>

#include <array>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kPieceSize = 64 * 1024;

void dispatchWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The program's own loop must still see it.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

bool isWebAddress(const std::string& address) {
    // Only the web: the URL service would also read local files and other schemes.
    auto startsWith = [&address](const char* prefix) {
        const std::string head = address.substr(0, std::char_traits<char>::length(prefix));
        return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, head.c_str(), -1, prefix, -1) ==
               CSTR_EQUAL;
    };
    return startsWith("http://") || startsWith("https://");
}

// A new empty file of a unique name in the temporary folder, deleted when this goes.
class TemporaryFile {
public:
    TemporaryFile() {
        std::array<wchar_t, MAX_PATH + 1> folder{};
        std::array<wchar_t, MAX_PATH + 1> name{};
        const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
        if (length > 0 && length < folder.size() &&
            GetTempFileNameW(folder.data(), L"dvd", 0, name.data()) != 0) {
            m_path = name.data();
        }
    }
    ~TemporaryFile() {
        if (!m_path.empty()) {
            DeleteFileW(m_path.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

// The callback the URL service reports to. It lives on the stack for one call; the service
// holds it only during that call, so AddRef and Release only keep count.
class StatusCallback final : public IBindStatusCallback {
public:
    StatusCallback(const DownloadLimits& limits, IDownloadReceiver& receiver,
                   const std::function<void()>& pump)
        : m_limits(limits), m_receiver(receiver), m_pump(pump),
          m_deadline(std::chrono::steady_clock::now() + limits.Deadline) {}

    ~StatusCallback() { releaseBinding(); }
    StatusCallback(const StatusCallback&) = delete;
    StatusCallback& operator=(const StatusCallback&) = delete;

    // Why the callback stopped the download, if it did.
    std::optional<DownloadResult> stopped() const { return m_stopped; }
    // Whether the server answered with success: an error page is no download.
    bool serverAnsweredSuccess() const { return m_httpStatus >= 200 && m_httpStatus < 300; }
    bool pastDeadline() const { return std::chrono::steady_clock::now() > m_deadline; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IBindStatusCallback)) {
            *object = static_cast<IBindStatusCallback*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }

    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding* binding) override {
        releaseBinding();
        if (binding != nullptr) {
            binding->AddRef();
            m_binding = binding;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG* priority) override {
        if (priority != nullptr) {
            *priority = THREAD_PRIORITY_NORMAL;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG maximum, ULONG statusCode,
                                         LPCWSTR) override {
        if (m_stopped) {
            return E_ABORT;
        }
        // The user's clicks (Cancel among them) are seen before this step is answered.
        if (m_pump) {
            m_pump();
        }
        switch (statusCode) {
        case BINDSTATUS_CONNECTING:
        case BINDSTATUS_BEGINDOWNLOADDATA:
        case BINDSTATUS_DOWNLOADINGDATA:
        case BINDSTATUS_ENDDOWNLOADDATA:
            break;
        default:
            return checkBounds(0, 0) ? S_OK : E_ABORT;
        }
        if (!checkBounds(progress, maximum)) {
            return E_ABORT;
        }
        if (statusCode >= BINDSTATUS_BEGINDOWNLOADDATA && !checkServerAnswer()) {
            return E_ABORT;
        }
        if (!m_receiver.onProgress(static_cast<int>(statusCode), progress, maximum)) {
            m_stopped = DownloadResult::Aborted;
            return E_ABORT;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override {
        checkServerAnswer();
        releaseBinding();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD* flags, BINDINFO*) override {
        // Always the server's current file: a cached "update.ini" would hide a new version.
        if (flags != nullptr) {
            *flags |= BINDF_GETNEWESTVERSION | BINDF_PRAGMA_NO_CACHE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    // The byte limit (announced or received) and the deadline; false once either is passed.
    bool checkBounds(ULONG progress, ULONG maximum) {
        if (maximum > m_limits.MaxBytes || progress > m_limits.MaxBytes) {
            m_stopped = DownloadResult::TooLarge;
        } else if (pastDeadline()) {
            m_stopped = DownloadResult::TimedOut;
        }
        return !m_stopped;
    }
    // Reads the HTTP status once the answer has come; false (and stopped) for an error.
    bool checkServerAnswer() {
        if (m_httpStatus == 0 && m_binding != nullptr) {
            ComRef<IWinInetHttpInfo> info;
            if (SUCCEEDED(m_binding->QueryInterface(IID_IWinInetHttpInfo, info.outVoid()))) {
                DWORD status = 0;
                DWORD size = sizeof status;
                if (SUCCEEDED(info->QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                              &status, &size, nullptr, nullptr))) {
                    m_httpStatus = status;
                }
            }
        }
        if (m_httpStatus != 0 && !serverAnsweredSuccess()) {
            m_stopped = DownloadResult::Failed;
        }
        return !m_stopped;
    }
    void releaseBinding() {
        if (m_binding != nullptr) {
            m_binding->Release();
            m_binding = nullptr;
        }
    }

    DownloadLimits m_limits;
    IDownloadReceiver& m_receiver;
    const std::function<void()>& m_pump;
    std::chrono::steady_clock::time_point m_deadline;
    IBinding* m_binding = nullptr;
    ULONG m_references = 1;
    DWORD m_httpStatus = 0; // 0 until read
    std::optional<DownloadResult> m_stopped;
};

// Hands the downloaded file to the receiver in pieces.
DownloadResult handOver(const std::wstring& path, const DownloadLimits& limits,
                        IDownloadReceiver& receiver) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return DownloadResult::Failed;
    }
    DownloadResult result = DownloadResult::Complete;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        result = DownloadResult::Failed;
    } else if (size.QuadPart > limits.MaxBytes) {
        // More than the notifications told.
        result = DownloadResult::TooLarge;
    } else {
        std::string piece(kPieceSize, '\0');
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, piece.data(), static_cast<DWORD>(piece.size()), &got, nullptr)) {
                result = DownloadResult::Failed;
                break;
            }
            if (got == 0) {
                break;
            }
            if (!receiver.onData(piece.data(), got)) {
                result = DownloadResult::Aborted;
                break;
            }
        }
    }
    CloseHandle(file);
    return result;
}

} // namespace

Win32Downloader::Win32Downloader() : PumpMessages(dispatchWaitingMessages) {}

DownloadResult Win32Downloader::download(const std::string& address, const DownloadLimits& limits,
                                         IDownloadReceiver& receiver) {
    if (!isWebAddress(address)) {
        return DownloadResult::Failed;
    }
    ensureComOnThisThread();
    const TemporaryFile target;
    if (target.Path().empty()) {
        return DownloadResult::Failed;
    }
    // The first step is told before anything goes out (the URL service tells it only for a
    // name it looks up), so that a download cancelled already sends no request.
    if (!receiver.onProgress(kStatusFindingResource, 0, 0)) {
        return DownloadResult::Aborted;
    }
    const std::wstring wideAddress = widen(address);
    StatusCallback callback(limits, receiver, PumpMessages);
    const HRESULT result =
        URLDownloadToFileW(nullptr, wideAddress.c_str(), target.Path().c_str(), 0, &callback);
    // The URL service keeps its own copy in the Internet cache; nothing downloaded stays.
    DeleteUrlCacheEntryW(wideAddress.c_str());
    if (const auto stopped = callback.stopped()) {
        return *stopped;
    }
    if (result != S_OK || !callback.serverAnsweredSuccess()) {
        return DownloadResult::Failed;
    }
    if (callback.pastDeadline()) {
        return DownloadResult::TimedOut;
    }
    return handOver(target.Path(), limits, receiver);
}
