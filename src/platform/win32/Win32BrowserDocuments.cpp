// Reading a browser window's page: the document comes from the window's owner as a
// marshalled interface (WM_HTML_GETOBJECT, then ObjectFromLresult), and the page text from
// its body element.
#include "platform/win32/Win32BrowserDocuments.h"

#include "platform/win32/Win32ComRef.h"
#include "platform/win32/Win32Handles.h"

#include <windows.h>

#include <mshtml.h>
#include <oleacc.h>

#include <mutex>

namespace {

// The type library the document's interfaces are marshalled by. Building a proxy loads it;
// held loaded, it is not parsed again for every read (under Wine that alone took most of a
// second per read).
void keepMarshallingTypeLibraryLoaded() {
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        constexpr GUID kMshtmlLibrary = {
            0x3050F1C5, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
        ITypeLib* library = nullptr;
        // Held for the life of the process on purpose; without it reads are only slower.
        (void)LoadRegTypeLib(kMshtmlLibrary, 4, 0, LOCALE_NEUTRAL, &library);
    });
}

UINT htmlGetObjectMessage() {
    static const UINT message = RegisterWindowMessageA("WM_HTML_GETOBJECT");
    return message;
}

// The page's text in the ANSI code page, as the core reads it.
std::string toAnsi(BSTR text) {
    std::string out;
    AppendAnsi(std::wstring_view(text, SysStringLen(text)), out);
    return out;
}

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

void AppendAnsi(std::wstring_view text, std::string& out) {
    if (text.empty()) {
        return;
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, out.data() + at, size, nullptr, nullptr);
}

void AnsiTailOf(std::wstring_view text, std::size_t limit, std::string& tail) {
    tail.clear();
    // The code page writes each character on its own, so the end of the text converts to the
    // end of the whole conversion, as long as it starts on a whole character: never between
    // the halves of a surrogate pair. A character may take more than one byte or, for a pair,
    // fewer than its units; the end taken grows until it covers the limit.
    std::size_t take = limit;
    for (;;) {
        std::size_t from = text.size() > take ? text.size() - take : 0;
        if (from > 0 && isLowSurrogate(text[from]) && isHighSurrogate(text[from - 1])) {
            --from;
        }
        tail.clear();
        AppendAnsi(text.substr(from), tail);
        if (tail.size() >= limit || from == 0) {
            break;
        }
        take *= 2;
    }
    if (tail.size() > limit) {
        tail.erase(0, tail.size() - limit);
    }
}

Win32BrowserDocuments::Win32BrowserDocuments(std::uint32_t answerLimitMs,
                                             std::string accessibilityLibrary)
    : m_answerLimitMs(answerLimitMs), m_accessibilityLibrary(std::move(accessibilityLibrary)) {}

// The library is loaded on first use and kept: older systems may lack it, and a missing
// library must fail the read, not the program's start.
void* Win32BrowserDocuments::objectFromLresult() {
    std::call_once(m_loaded, [this] {
        if (const HMODULE library = LoadLibraryA(m_accessibilityLibrary.c_str())) {
            m_objectFromLresult =
                reinterpret_cast<void*>(GetProcAddress(library, "ObjectFromLresult"));
        }
    });
    return m_objectFromLresult;
}

std::string Win32BrowserDocuments::ReadBodyProperty(WindowHandle browserWindow,
                                                    std::string_view property) {
    ComString text;
    if (!readBody(browserWindow, property, text.Out())) {
        return {};
    }
    return toAnsi(text.Get());
}

void Win32BrowserDocuments::ReadBodyTailInto(WindowHandle browserWindow, std::string_view property,
                                             std::size_t limit, std::string& tail) {
    tail.clear();
    ComString text;
    if (readBody(browserWindow, property, text.Out())) {
        AnsiTailOf(std::wstring_view(text.Get(), SysStringLen(text.Get())), limit, tail);
    }
}

bool Win32BrowserDocuments::readBody(WindowHandle browserWindow, std::string_view property,
                                     wchar_t** text) {
    const bool html = property == "innerHTML";
    if (!html && property != "innerText") {
        return false;
    }
    if (browserWindow == kNoWindow || !IsWindow(ToHwnd(browserWindow))) {
        return false;
    }
    EnsureComOnThisThread();
    keepMarshallingTypeLibraryLoaded();

    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(ToHwnd(browserWindow), htmlGetObjectMessage(), 0, 0, SMTO_ABORTIFHUNG,
                            m_answerLimitMs, &answer) == 0) {
        return false; // no answer in time, or the window went away
    }
    if (answer == 0) {
        return false; // the window shows no document
    }
    // Like a window that does not answer, a document that cannot be reached gives the empty
    // text: the pass goes on with the game it already had, and the next pass reads again.
    const auto fromLresult =
        reinterpret_cast<LPFNOBJECTFROMLRESULT>(reinterpret_cast<void (*)()>(objectFromLresult()));
    if (fromLresult == nullptr) {
        return false;
    }
    ComRef<IHTMLDocument2> document;
    if (FAILED(
            fromLresult(static_cast<LRESULT>(answer), IID_IHTMLDocument2, 0, document.OutVoid())) ||
        !document) {
        return false;
    }
    ComRef<IHTMLElement> body;
    if (FAILED(document->get_body(body.Out())) || !body) {
        throw BrowserReadError("the browser's document has no body");
    }
    const HRESULT read = html ? body->get_innerHTML(text) : body->get_innerText(text);
    if (FAILED(read)) {
        throw BrowserReadError("the body's " + std::string(property) + " cannot be read");
    }
    return true;
}
