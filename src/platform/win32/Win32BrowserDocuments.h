// The browser-document port over Win32: an embedded Internet Explorer window's document,
// asked for with "WM_HTML_GETOBJECT" and read through its body element.
#pragma once

#include "platform/BrowserDocuments.h"

#include <cstdint>

class Win32BrowserDocuments : public IBrowserDocuments {
public:
    // The browser window's owner must answer within this many milliseconds.
    explicit Win32BrowserDocuments(std::uint32_t answerLimitMs = 1000)
        : m_answerLimitMs(answerLimitMs) {}

    std::string ReadBodyProperty(WindowHandle browserWindow, std::string_view property) override;

private:
    std::uint32_t m_answerLimitMs;
};
