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
#include <string>
#include <utility>
#include <vector>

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
    appendAnsi(std::wstring_view(text, SysStringLen(text)), out);
    return out;
}

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

void appendAnsi(std::wstring_view text, std::string& out) {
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

void ansiTailOf(std::wstring_view text, std::size_t limit, std::string& tail) {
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
        appendAnsi(text.substr(from), tail);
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
                                             std::string accessibilityLibrary,
                                             HtmlTailSource tailSource)
    : m_answerLimitMs(answerLimitMs), m_accessibilityLibrary(std::move(accessibilityLibrary)),
      m_tailSource(tailSource) {}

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

namespace {

// A text node's part of its parent's innerHTML: the control writes "&", "<", ">" and the
// no-break space as entities and every other character as it is.
void appendEscaped(std::wstring_view text, std::wstring& out) {
    for (const wchar_t unit : text) {
        switch (unit) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case 0xA0:
            out += L"&nbsp;";
            break;
        default:
            out += unit;
        }
    }
}

// One child's part of the body's innerHTML, or false for a node whose part cannot be told
// from the node alone (comments, processing marks) or whose read failed.
bool partOf(IHTMLDOMNode* node, std::wstring& part) {
    constexpr long kElementNode = 1;
    constexpr long kTextNode = 3;
    long type = 0;
    if (FAILED(node->get_nodeType(&type))) {
        return false;
    }
    part.clear();
    if (type == kElementNode) {
        ComRef<IHTMLElement> element;
        ComString html;
        if (FAILED(node->QueryInterface(IID_IHTMLElement, element.outVoid())) || !element ||
            FAILED(element->get_outerHTML(html.out()))) {
            return false;
        }
        part.assign(html.get(), SysStringLen(html.get()));
        return true;
    }
    if (type == kTextNode) {
        VARIANT value;
        VariantInit(&value);
        const bool read = SUCCEEDED(node->get_nodeValue(&value)) && value.vt == VT_BSTR;
        if (read) {
            appendEscaped(std::wstring_view(value.bstrVal, SysStringLen(value.bstrVal)), part);
        }
        VariantClear(&value);
        return read;
    }
    return false;
}

bool readHtmlTailFromChildren(IHTMLElement* body, std::size_t limit, std::string& tail) {
    tail.clear();
    ComRef<IHTMLDOMNode> bodyNode;
    if (FAILED(body->QueryInterface(IID_IHTMLDOMNode, bodyNode.outVoid())) || !bodyNode) {
        return false;
    }
    // The children from the last one back, each one's part of the innerHTML, until their
    // conversion covers the limit: the parts, in order, are the end of the innerHTML, so
    // their converted end is the whole read's converted end. One more character than the
    // limit is taken first, so that a surrogate pair cut at the start still converts whole.
    std::vector<std::wstring> parts; // last child first
    std::size_t collected = 0;
    std::size_t wanted = limit + 1;
    ComRef<IHTMLDOMNode> node;
    if (FAILED(bodyNode->get_lastChild(node.out()))) {
        return false;
    }
    std::wstring end;
    for (;;) {
        while (node && collected < wanted) {
            std::wstring part;
            if (!partOf(node.get(), part)) {
                return false;
            }
            collected += part.size();
            parts.push_back(std::move(part));
            ComRef<IHTMLDOMNode> previous;
            if (FAILED(node->get_previousSibling(previous.out()))) {
                return false;
            }
            node.swap(previous);
        }
        end.clear();
        end.reserve(collected);
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            end += *part;
        }
        ansiTailOf(end, limit, tail);
        // A single-byte code page writes a surrogate pair's two units as one byte: more
        // children until the bytes cover the limit.
        if (tail.size() >= limit || !node) {
            return true;
        }
        wanted = collected * 2;
    }
}

} // namespace

void Win32BrowserDocuments::readBodyTailInto(WindowHandle browserWindow, std::string_view property,
                                             std::size_t limit, std::string& tail) {
    tail.clear();
    const bool html = property == "innerHTML";
    if (!html && property != "innerText") {
        return;
    }
    ComRef<IHTMLElement> body;
    if (!bodyOf(browserWindow, body.out())) {
        return;
    }
    if (html && limit > 0 && m_tailSource == HtmlTailSource::LastChildren &&
        readHtmlTailFromChildren(body.get(), limit, tail)) {
        return;
    }
    ComString text;
    readProperty(body.get(), html, text.out());
    ansiTailOf(std::wstring_view(text.get(), SysStringLen(text.get())), limit, tail);
}

std::string Win32BrowserDocuments::readBodyProperty(WindowHandle browserWindow,
                                                    std::string_view property) {
    const bool html = property == "innerHTML";
    if (!html && property != "innerText") {
        return {};
    }
    ComRef<IHTMLElement> body;
    if (!bodyOf(browserWindow, body.out())) {
        return {};
    }
    ComString text;
    readProperty(body.get(), html, text.out());
    return toAnsi(text.get());
}

bool Win32BrowserDocuments::bodyOf(WindowHandle browserWindow, IHTMLElement** body) {
    if (browserWindow == kNoWindow || !IsWindow(toHwnd(browserWindow))) {
        return false;
    }
    ensureComOnThisThread();
    keepMarshallingTypeLibraryLoaded();

    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(toHwnd(browserWindow), htmlGetObjectMessage(), 0, 0, SMTO_ABORTIFHUNG,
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
            fromLresult(static_cast<LRESULT>(answer), IID_IHTMLDocument2, 0, document.outVoid())) ||
        !document) {
        return false;
    }
    if (FAILED(document->get_body(body)) || *body == nullptr) {
        throw BrowserReadError("the browser's document has no body");
    }
    return true;
}

void Win32BrowserDocuments::readProperty(IHTMLElement* body, bool html, wchar_t** text) {
    const HRESULT read = html ? body->get_innerHTML(text) : body->get_innerText(text);
    if (FAILED(read)) {
        throw BrowserReadError(std::string("the body's ") + (html ? "innerHTML" : "innerText") +
                               " cannot be read");
    }
}
