// A monitor's read of a chat page under Win32 at 10,000 and 1,000,000 characters: the page
// comes from a browser window on a thread of its own through "WM_HTML_GETOBJECT" and the
// body's innerHTML, as from a client, and is read as the monitor reads it (only the end
// converted) and as it was read before (all of it converted, then cut), interleaved in one
// run, and once a repetition with the end taken from the body's last children (a walk of
// several calls a child, far slower: it is timed on one read). Prints one JSON line of
// medians and extremes in microseconds; usage:
//   dorvane_bench_page_read_win32 [reads] [repetitions]
#include "monitor/BrowserText.h"
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32Handles.h"
#include "sim/win32/SimHtmlDocument.h"

#include <windows.h>

#include <mshtml.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

// One "Internet Explorer_Server" window handing out a document of the given page.
class BrowserWindow {
public:
    explicit BrowserWindow(std::string html) {
        std::promise<HWND> created;
        auto ready = created.get_future();
        m_thread = std::thread([this, html = std::move(html), &created] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            m_document = createSimHtmlDocument(
                [html](std::string_view) -> std::optional<std::string> { return html; });
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = proc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "Internet Explorer_Server";
            RegisterClassA(&windowClass);
            const HWND window =
                CreateWindowExA(0, "Internet Explorer_Server", "", WS_POPUP, 0, 0, 320, 170,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_document));
            m_threadId = GetCurrentThreadId();
            created.set_value(window);
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) {
                DispatchMessageA(&message);
            }
            DestroyWindow(window);
            m_document->Release();
            CoUninitialize();
        });
        m_window = ready.get();
    }
    ~BrowserWindow() {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }
    WindowHandle Handle() const { return fromHwnd(m_window); }

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        static const UINT getObject = RegisterWindowMessageA("WM_HTML_GETOBJECT");
        if (message == getObject) {
            auto* document = reinterpret_cast<IUnknown*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            return LresultFromObject(IID_IHTMLDocument2, wParam, document);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    IUnknown* m_document = nullptr;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

std::string pageOf(std::size_t length) {
    std::string page;
    for (int line = 0; page.size() < length; ++line) {
        page += "<DIV><B>Dealer:</B> Ren\xe9 raises, game #" + std::to_string(4113377 + line) +
                "</DIV>\r\n";
    }
    page.resize(length);
    return page;
}

struct Spread {
    double Median = 0;
    double Least = 0;
    double Most = 0;
};

Spread spreadOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front(), times.back()};
}

} // namespace

int main(int argc, char** argv) {
    const int reads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    Win32BrowserDocuments documents;
    Win32BrowserDocuments walk(1000, "Oleacc.dll", HtmlTailSource::LastChildren);
    std::printf("{");
    bool first = true;
    for (const std::size_t length : {std::size_t{10000}, std::size_t{1000000}}) {
        BrowserWindow browser(pageOf(length));
        std::vector<double> tailTimes;
        std::vector<double> wholeTimes;
        std::vector<double> walkTimes;
        std::string walked;
        std::string page;
        std::string text;
        std::string before;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            auto start = std::chrono::steady_clock::now();
            for (int read = 0; read < reads; ++read) {
                readBrowserText(documents, browser.Handle(), "innerHTML", page, text);
            }
            std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            tailTimes.push_back(took.count() / reads);
            start = std::chrono::steady_clock::now();
            for (int read = 0; read < reads; ++read) {
                page = documents.readBodyProperty(browser.Handle(), "innerHTML");
                before.assign(lastChatCharacters(page));
            }
            took = std::chrono::steady_clock::now() - start;
            wholeTimes.push_back(took.count() / reads);
            start = std::chrono::steady_clock::now();
            walk.readBodyTailInto(browser.Handle(), "innerHTML", kChatTextLimit, walked);
            took = std::chrono::steady_clock::now() - start;
            walkTimes.push_back(took.count());
        }
        if (text != before || walked != before ||
            text.size() != std::min<std::size_t>(length, kChatTextLimit)) {
            std::fprintf(stderr, "the two reads differ at %zu characters\n", length);
            return 1;
        }
        const Spread tail = spreadOf(tailTimes);
        const Spread whole = spreadOf(wholeTimes);
        const Spread children = spreadOf(walkTimes);
        std::printf("%s\"%zu\":{\"tailMedianUs\":%.1f,\"tailMinUs\":%.1f,\"tailMaxUs\":%.1f,"
                    "\"wholeMedianUs\":%.1f,\"wholeMinUs\":%.1f,\"wholeMaxUs\":%.1f,"
                    "\"childrenMedianUs\":%.1f,\"childrenMinUs\":%.1f,\"childrenMaxUs\":%.1f}",
                    first ? "" : ",", length, tail.Median, tail.Least, tail.Most, whole.Median,
                    whole.Least, whole.Most, children.Median, children.Least, children.Most);
        first = false;
    }
    std::printf("}\n");
    return 0;
}
