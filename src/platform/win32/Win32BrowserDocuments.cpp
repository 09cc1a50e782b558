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
    const int length = static_cast<int>(SysStringLen(text));
    if (length == 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
    }
    return out;
}

} // namespace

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
    const bool html = property == "innerHTML";
    if (!html && property != "innerText") {
        return {};
    }
    if (browserWindow == kNoWindow || !IsWindow(ToHwnd(browserWindow))) {
        return {};
    }
    EnsureComOnThisThread();
    keepMarshallingTypeLibraryLoaded();

    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(ToHwnd(browserWindow), htmlGetObjectMessage(), 0, 0, SMTO_ABORTIFHUNG,
                            m_answerLimitMs, &answer) == 0) {
        return {}; // no answer in time, or the window went away
    }
    if (answer == 0) {
        return {}; // the window shows no document
    }
    // Like a window that does not answer, a document that cannot be reached gives the empty
    // text: the pass goes on with the game it already had, and the next pass reads again.
    const auto fromLresult =
        reinterpret_cast<LPFNOBJECTFROMLRESULT>(reinterpret_cast<void (*)()>(objectFromLresult()));
    if (fromLresult == nullptr) {
        return {};
    }
    ComRef<IHTMLDocument2> document;
    if (FAILED(
            fromLresult(static_cast<LRESULT>(answer), IID_IHTMLDocument2, 0, document.OutVoid())) ||
        !document) {
        return {};
    }
    ComRef<IHTMLElement> body;
    if (FAILED(document->get_body(body.Out())) || !body) {
        throw BrowserReadError("the browser's document has no body");
    }
    ComString text;
    const HRESULT read = html ? body->get_innerHTML(text.Out()) : body->get_innerText(text.Out());
    if (FAILED(read)) {
        throw BrowserReadError("the body's " + std::string(property) + " cannot be read");
    }
    return toAnsi(text.Get());
}
