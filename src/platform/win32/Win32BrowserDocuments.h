// The browser-document port over Win32: an embedded Internet Explorer window's document,
// asked for with "WM_HTML_GETOBJECT" and read through its body element.
#pragma once

#include "platform/BrowserDocuments.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

struct IHTMLElement;

// Where the end of a page's innerHTML comes from.
enum class HtmlTailSource {
    // The whole innerHTML, of which only the end is converted: one call across the process
    // whatever the page's length.
    WholeBody,
    // The body's last children, each one's outerHTML (or escaped text), back until the limit
    // is covered: only the end crosses, but at several calls a child, and every call to the
    // client's process costs far more than the page's length does (see the page-read
    // benchmark), so this is for comparison.
    LastChildren,
};

class Win32BrowserDocuments : public IBrowserDocuments {
public:
    // The browser window's owner must answer within this many milliseconds. The document
    // comes through ObjectFromLresult of the named library ("Oleacc.dll"); a library that
    // cannot be loaded makes every read give the empty text.
    explicit Win32BrowserDocuments(std::uint32_t answerLimitMs = 1000,
                                   std::string accessibilityLibrary = "Oleacc.dll",
                                   HtmlTailSource tailSource = HtmlTailSource::WholeBody);

    std::string readBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    // Only the end of the text is converted to the code page and copied. With the last
    // children as the source, a body whose children cannot give their part (a comment among
    // them, a failed call, no node interface) is read whole.
    void readBodyTailInto(WindowHandle browserWindow, std::string_view property, std::size_t limit,
                          std::string& tail) override;
    bool readsTail() const override { return true; }
    // The calling thread gets a COM apartment of its own for its reads, released when the
    // thread ends; the document comes marshalled from the client's process either way.
    bool readsOnAnyThread() const override { return true; }

private:
    // The document's body element, a reference the caller releases; false for the reads
    // that give the empty text, BrowserReadError for a document without a body.
    bool bodyOf(WindowHandle browserWindow, IHTMLElement** body);
    // The body's innerHTML or innerText into a BSTR the caller frees; BrowserReadError when
    // the body does not give it.
    static void readProperty(IHTMLElement* body, bool html, wchar_t** text);
    // ObjectFromLresult, or nullptr when the library or the function is missing.
    void* objectFromLresult();

    std::uint32_t m_answerLimitMs;
    std::string m_accessibilityLibrary;
    HtmlTailSource m_tailSource;
    std::once_flag m_loaded;
    void* m_objectFromLresult = nullptr;
};

// The text in the system's ANSI code page, appended to out.
void appendAnsi(std::wstring_view text, std::string& out);
// The last `limit` bytes of the text's ANSI conversion, converting only the end of the text.
void ansiTailOf(std::wstring_view text, std::size_t limit, std::string& tail);
