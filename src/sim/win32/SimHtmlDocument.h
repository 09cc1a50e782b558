// The document object a simulated browser window hands out for "WM_HTML_GETOBJECT": an
// IHTMLDocument2 whose body element gives the page's innerHTML and innerText, and whose
// body node gives its children (lastChild, previousSibling): elements with their outerHTML,
// texts with their value. Everything else a real document offers answers E_NOTIMPL.
#pragma once

#include <unknwn.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads "innerHTML" or "innerText" of the page, in Windows-1252; nullopt makes the read fail.
using SimPageReader = std::function<std::optional<std::string>(std::string_view property)>;

// A new document holding one reference for the caller. Its objects (the document, each body
// element and node handed out) count themselves in `live` while they exist, and every text
// it hands out adds its characters to `handedOut`, when they are given.
IUnknown* createSimHtmlDocument(SimPageReader read,
                                std::shared_ptr<std::atomic<int>> live = nullptr,
                                std::shared_ptr<std::atomic<std::size_t>> handedOut = nullptr);
