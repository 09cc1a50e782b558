// The simulated document and body element, written against the C layout of the MSHTML
// interfaces: only the few entries the reader uses are implemented, every other entry of the
// tables points to one function that answers E_NOTIMPL.
#define CINTERFACE
#include "sim/win32/SimHtmlDocument.h"

#include <windows.h>

#include <mshtml.h>

#include <cstring>
#include <utility>

namespace {

// On x86-64 Windows the caller removes the arguments, so one function without parameters
// can stand for every entry that only answers E_NOTIMPL, whatever its parameters.
HRESULT STDMETHODCALLTYPE notImplemented() {
    return E_NOTIMPL;
}

template <typename Table> void fillNotImplemented(Table& table) {
    using Entry = HRESULT(STDMETHODCALLTYPE*)();
    static_assert(sizeof(Table) % sizeof(Entry) == 0);
    const Entry entry = notImplemented;
    for (std::size_t at = 0; at < sizeof(Table); at += sizeof(Entry)) {
        std::memcpy(reinterpret_cast<char*>(&table) + at, &entry, sizeof entry);
    }
}

// The counted object shared by both interfaces' implementations.
struct Counted {
    Counted(SimPageReader read, std::shared_ptr<std::atomic<int>> live)
        : Read(std::move(read)), Live(std::move(live)) {
        if (Live) {
            ++*Live;
        }
    }
    ~Counted() {
        if (Live) {
            --*Live;
        }
    }
    std::atomic<ULONG> References{1};
    SimPageReader Read;
    std::shared_ptr<std::atomic<int>> Live;
};

BSTR toBstr(const std::string& text) {
    // The room's pages are Windows-1252, whatever the machine's own code page.
    const int length =
        MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (out != nullptr && length > 0) {
        MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), out, length);
    }
    return out;
}

// ---- The body element ----

struct SimElement : IHTMLElement, Counted {
    using Counted::Counted;
};

SimElement* element(IHTMLElement* self) {
    return static_cast<SimElement*>(self);
}

HRESULT STDMETHODCALLTYPE elementQueryInterface(IHTMLElement* self, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IHTMLElement)) {
        ++element(self)->References;
        *out = self;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE elementAddRef(IHTMLElement* self) {
    return ++element(self)->References;
}

ULONG STDMETHODCALLTYPE elementRelease(IHTMLElement* self) {
    const ULONG left = --element(self)->References;
    if (left == 0) {
        delete element(self);
    }
    return left;
}

HRESULT readProperty(IHTMLElement* self, const char* property, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const std::optional<std::string> text = element(self)->Read(property);
    if (!text) {
        return E_FAIL;
    }
    *out = toBstr(*text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE elementInnerHtml(IHTMLElement* self, BSTR* out) {
    return readProperty(self, "innerHTML", out);
}

HRESULT STDMETHODCALLTYPE elementInnerText(IHTMLElement* self, BSTR* out) {
    return readProperty(self, "innerText", out);
}

IHTMLElementVtbl* elementTable() {
    static IHTMLElementVtbl table = [] {
        IHTMLElementVtbl built;
        fillNotImplemented(built);
        built.QueryInterface = elementQueryInterface;
        built.AddRef = elementAddRef;
        built.Release = elementRelease;
        built.get_innerHTML = elementInnerHtml;
        built.get_innerText = elementInnerText;
        return built;
    }();
    return &table;
}

// ---- The document ----

struct SimDocument : IHTMLDocument2, Counted {
    using Counted::Counted;
};

SimDocument* document(IHTMLDocument2* self) {
    return static_cast<SimDocument*>(self);
}

HRESULT STDMETHODCALLTYPE documentQueryInterface(IHTMLDocument2* self, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IHTMLDocument) || IsEqualIID(iid, IID_IHTMLDocument2)) {
        ++document(self)->References;
        *out = self;
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE documentAddRef(IHTMLDocument2* self) {
    return ++document(self)->References;
}

ULONG STDMETHODCALLTYPE documentRelease(IHTMLDocument2* self) {
    const ULONG left = --document(self)->References;
    if (left == 0) {
        delete document(self);
    }
    return left;
}

HRESULT STDMETHODCALLTYPE documentBody(IHTMLDocument2* self, IHTMLElement** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    auto* body = new SimElement(document(self)->Read, document(self)->Live);
    body->lpVtbl = elementTable();
    *out = body;
    return S_OK;
}

IHTMLDocument2Vtbl* documentTable() {
    static IHTMLDocument2Vtbl table = [] {
        IHTMLDocument2Vtbl built;
        fillNotImplemented(built);
        built.QueryInterface = documentQueryInterface;
        built.AddRef = documentAddRef;
        built.Release = documentRelease;
        built.get_body = documentBody;
        return built;
    }();
    return &table;
}

} // namespace

IUnknown* CreateSimHtmlDocument(SimPageReader read, std::shared_ptr<std::atomic<int>> live) {
    auto* created = new SimDocument(std::move(read), std::move(live));
    created->lpVtbl = documentTable();
    return reinterpret_cast<IUnknown*>(static_cast<IHTMLDocument2*>(created));
}
