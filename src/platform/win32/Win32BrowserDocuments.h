// The browser-document port over Win32: an embedded Internet Explorer window's document,
// asked for with "WM_HTML_GETOBJECT" and read through its body element.
#pragma once

#include "platform/BrowserDocuments.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class Win32BrowserDocuments : public IBrowserDocuments {
public:
    // The browser window's owner must answer within this many milliseconds. The document
    // comes through ObjectFromLresult of the named library ("Oleacc.dll"); a library that
    // cannot be loaded makes every read give the empty text.
    explicit Win32BrowserDocuments(std::uint32_t answerLimitMs = 1000,
                                   std::string accessibilityLibrary = "Oleacc.dll");

    std::string ReadBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    // The page still comes whole from the client (its document offers no read of a part of
    // a property), but only its end is converted to the code page and copied.
    void ReadBodyTailInto(WindowHandle browserWindow, std::string_view property, std::size_t limit,
                          std::string& tail) override;
    bool ReadsTail() const override { return true; }
    // The calling thread gets a COM apartment of its own for its reads, released when the
    // thread ends; the document comes marshalled from the client's process either way.
    bool ReadsOnAnyThread() const override { return true; }

private:
    // The body's property as the client gives it, into a BSTR the caller frees; false for the
    // reads that give the empty text, BrowserReadError for a failed one.
    bool readBody(WindowHandle browserWindow, std::string_view property, wchar_t** text);
    // ObjectFromLresult, or nullptr when the library or the function is missing.
    void* objectFromLresult();

    std::uint32_t m_answerLimitMs;
    std::string m_accessibilityLibrary;
    std::once_flag m_loaded;
    void* m_objectFromLresult = nullptr;
};

// The text in the system's ANSI code page, appended to out.
void AppendAnsi(std::wstring_view text, std::string& out);
// The last `limit` bytes of the text's ANSI conversion, converting only the end of the text.
void AnsiTailOf(std::wstring_view text, std::size_t limit, std::string& tail);
