// The browser-document port over Win32: an embedded Internet Explorer window's document,
// asked for with "WM_HTML_GETOBJECT" and read through its body element.
#pragma once

#include "platform/BrowserDocuments.h"

#include <cstdint>
#include <mutex>
#include <string>

class Win32BrowserDocuments : public IBrowserDocuments {
public:
    // The browser window's owner must answer within this many milliseconds. The document
    // comes through ObjectFromLresult of the named library ("Oleacc.dll"); a library that
    // cannot be loaded makes every read give the empty text.
    explicit Win32BrowserDocuments(std::uint32_t answerLimitMs = 1000,
                                   std::string accessibilityLibrary = "Oleacc.dll");

    std::string ReadBodyProperty(WindowHandle browserWindow, std::string_view property) override;
    // The calling thread gets a COM apartment of its own for its reads, released when the
    // thread ends; the document comes marshalled from the client's process either way.
    bool ReadsOnAnyThread() const override { return true; }

private:
    // ObjectFromLresult, or nullptr when the library or the function is missing.
    void* objectFromLresult();

    std::uint32_t m_answerLimitMs;
    std::string m_accessibilityLibrary;
    std::once_flag m_loaded;
    void* m_objectFromLresult = nullptr;
};
