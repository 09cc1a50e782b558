// The document object a simulated browser window hands out for "WM_HTML_GETOBJECT": an
// IHTMLDocument2 whose body element gives the page's innerHTML and innerText. Everything
// else a real document offers answers E_NOTIMPL.
#pragma once

#include <unknwn.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reads "innerHTML" or "innerText" of the page, in Windows-1252; nullopt makes the read fail.
using SimPageReader = std::function<std::optional<std::string>(std::string_view property)>;

// A new document holding one reference for the caller. Its objects (the document and each
// body element handed out) count themselves in `live` while they exist, when it is given.
IUnknown* CreateSimHtmlDocument(SimPageReader read,
                                std::shared_ptr<std::atomic<int>> live = nullptr);
