// The simulated document and body element, written against the C layout of the MSHTML
// interfaces: only the few entries the reader uses are implemented, every other entry of the
// tables points to one function that answers E_NOTIMPL.
#define CINTERFACE
#include "sim/win32/SimHtmlDocument.h"

#include <windows.h>

#include <mshtml.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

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

// One of the body's children as the control's tree holds it: an element (its outerHTML is
// its part of the page), a text (its value unescaped) or a text that does not come back
// unchanged through the control's escaping, shown as a comment.
struct PageNode {
    long Type = 1;
    std::string Html;
};

// The counted object shared by both interfaces' implementations.
struct Counted {
    Counted(SimPageReader read, std::shared_ptr<std::atomic<int>> live,
            std::shared_ptr<std::atomic<std::size_t>> handedOut)
        : Counted(std::make_shared<const SimPageReader>(std::move(read)), std::move(live),
                  std::move(handedOut)) {}
    // The reader shared, not copied: it may hold a whole page.
    Counted(std::shared_ptr<const SimPageReader> read, std::shared_ptr<std::atomic<int>> live,
            std::shared_ptr<std::atomic<std::size_t>> handedOut)
        : Read(std::move(read)), Live(std::move(live)), HandedOut(std::move(handedOut)),
          Tree(std::make_shared<TreeCache>()) {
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
    // A text for the caller, counted.
    BSTR out(const std::string& text) const {
        if (HandedOut) {
            *HandedOut += text.size();
        }
        return toBstr(text);
    }
    std::shared_ptr<const SimPageReader> Read;
    std::shared_ptr<std::atomic<int>> Live;
    std::shared_ptr<std::atomic<std::size_t>> HandedOut;
    // The last page's children, split once: a control holds its tree, it does not build it
    // for every question.
    struct TreeCache {
        std::mutex Guard;
        std::string Page;
        std::shared_ptr<const std::vector<PageNode>> Nodes;
    };
    std::shared_ptr<TreeCache> Tree;
};

// ---- The page's nodes ----

constexpr long kElementNode = 1;
constexpr long kTextNode = 3;
constexpr long kCommentNode = 8;

bool isVoidElement(std::string_view name) {
    static const char* const kVoid[] = {"BR", "IMG", "HR", "INPUT", "META", "LINK", "WBR"};
    for (const char* candidate : kVoid) {
        if (name.size() == std::strlen(candidate)) {
            bool same = true;
            for (std::size_t at = 0; at < name.size() && same; ++at) {
                same = std::toupper(static_cast<unsigned char>(name[at])) == candidate[at];
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// The length of the element starting at `from` (a "<"): up to its matching end tag, or to
// the page's end for a cut page.
std::size_t elementLength(const std::string& page, std::size_t from) {
    int depth = 0;
    std::size_t at = from;
    while (at < page.size()) {
        if (page[at] != '<') {
            ++at;
            continue;
        }
        const std::size_t close = page.find('>', at);
        if (close == std::string::npos) {
            return page.size() - from;
        }
        const bool end = at + 1 < page.size() && page[at + 1] == '/';
        std::size_t nameFrom = at + (end ? 2 : 1);
        std::size_t nameTo = nameFrom;
        while (nameTo < close && std::isalnum(static_cast<unsigned char>(page[nameTo]))) {
            ++nameTo;
        }
        const std::string_view name(page.data() + nameFrom, nameTo - nameFrom);
        if (end) {
            --depth;
        } else if (!isVoidElement(name) && page[close - 1] != '/') {
            ++depth;
        }
        at = close + 1;
        if (depth <= 0) {
            return at - from;
        }
    }
    return page.size() - from;
}

std::string unescapeText(std::string_view text) {
    static const std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&nbsp;", '\xa0'}};
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        for (const auto& [entity, letter] : kEntities) {
            if (text.substr(at, entity.size()) == entity) {
                out += letter;
                at += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            out += text[at++];
        }
    }
    return out;
}

std::string escapeText(std::string_view text) {
    std::string out;
    for (const char letter : text) {
        switch (letter) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\xa0':
            out += "&nbsp;";
            break;
        default:
            out += letter;
        }
    }
    return out;
}

// The body's children, in order: together their parts are the body's innerHTML.
std::vector<PageNode> nodesOf(const std::string& page) {
    std::vector<PageNode> nodes;
    for (std::size_t at = 0; at < page.size();) {
        if (page[at] == '<') {
            const std::size_t length = elementLength(page, at);
            nodes.push_back({kElementNode, page.substr(at, length)});
            at += length;
            continue;
        }
        std::size_t to = page.find('<', at);
        if (to == std::string::npos) {
            to = page.size();
        }
        const std::string_view part(page.data() + at, to - at);
        std::string value = unescapeText(part);
        if (escapeText(value) == part) {
            nodes.push_back({kTextNode, std::move(value)});
        } else {
            nodes.push_back({kCommentNode, std::string(part)});
        }
        at = to;
    }
    return nodes;
}

using PageNodes = std::shared_ptr<const std::vector<PageNode>>;

// ---- The body element and its children ----

struct SimElement;

// The node interface of an element, pointing back to it (a member rather than a second base,
// so that no call adjusts a pointer across the object).
struct SimNodePart : IHTMLDOMNode {
    SimElement* Owner = nullptr;
};

// The body (At < 0) or one of its children; both the element and the node interface.
struct SimElement : IHTMLElement, Counted {
    SimElement(const Counted& document, PageNodes nodes, long at)
        : Counted(document.Read, document.Live, document.HandedOut), Nodes(std::move(nodes)),
          At(at) {
        Tree = document.Tree;
        NodePart.Owner = this;
    }
    bool isBody() const { return At < 0; }
    const PageNode& node() const { return (*Nodes)[static_cast<std::size_t>(At)]; }

    SimNodePart NodePart;
    PageNodes Nodes;
    long At;
};

IHTMLElementVtbl* elementTable();
IHTMLDOMNodeVtbl* nodeTable();

SimElement* newElement(const Counted& document, PageNodes nodes = {}, long at = -1) {
    auto* created = new SimElement(document, std::move(nodes), at);
    static_cast<IHTMLElement*>(created)->lpVtbl = elementTable();
    created->NodePart.lpVtbl = nodeTable();
    return created;
}

SimElement* element(IHTMLElement* self) {
    return static_cast<SimElement*>(self);
}

SimElement* element(IHTMLDOMNode* self) {
    return static_cast<SimNodePart*>(self)->Owner;
}

HRESULT queryElement(SimElement* self, REFIID iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    const bool isElement = self->isBody() || self->node().Type == kElementNode;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        (isElement && IsEqualIID(iid, IID_IHTMLElement))) {
        *out = static_cast<IHTMLElement*>(self);
    } else if (IsEqualIID(iid, IID_IHTMLDOMNode)) {
        *out = static_cast<IHTMLDOMNode*>(&self->NodePart);
    }
    if (*out == nullptr) {
        return E_NOINTERFACE;
    }
    ++self->References;
    return S_OK;
}

ULONG releaseElement(SimElement* self) {
    const ULONG left = --self->References;
    if (left == 0) {
        delete self;
    }
    return left;
}

HRESULT STDMETHODCALLTYPE elementQueryInterface(IHTMLElement* self, REFIID iid, void** out) {
    return queryElement(element(self), iid, out);
}

ULONG STDMETHODCALLTYPE elementAddRef(IHTMLElement* self) {
    return ++element(self)->References;
}

ULONG STDMETHODCALLTYPE elementRelease(IHTMLElement* self) {
    return releaseElement(element(self));
}

HRESULT readProperty(IHTMLElement* self, const char* property, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (!element(self)->isBody()) {
        return E_NOTIMPL;
    }
    const std::optional<std::string> text = (*element(self)->Read)(property);
    if (!text) {
        return E_FAIL;
    }
    *out = element(self)->out(*text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE elementInnerHtml(IHTMLElement* self, BSTR* out) {
    return readProperty(self, "innerHTML", out);
}

HRESULT STDMETHODCALLTYPE elementInnerText(IHTMLElement* self, BSTR* out) {
    return readProperty(self, "innerText", out);
}

HRESULT STDMETHODCALLTYPE elementOuterHtml(IHTMLElement* self, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    if (element(self)->isBody()) {
        return E_NOTIMPL;
    }
    *out = element(self)->out(element(self)->node().Html);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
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
        built.get_outerHTML = elementOuterHtml;
        return built;
    }();
    return &table;
}

HRESULT STDMETHODCALLTYPE nodeQueryInterface(IHTMLDOMNode* self, REFIID iid, void** out) {
    return queryElement(element(self), iid, out);
}

ULONG STDMETHODCALLTYPE nodeAddRef(IHTMLDOMNode* self) {
    return ++element(self)->References;
}

ULONG STDMETHODCALLTYPE nodeRelease(IHTMLDOMNode* self) {
    return releaseElement(element(self));
}

HRESULT STDMETHODCALLTYPE nodeType(IHTMLDOMNode* self, long* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = element(self)->isBody() ? kElementNode : element(self)->node().Type;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE nodeValue(IHTMLDOMNode* self, VARIANT* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    VariantInit(out);
    if (element(self)->isBody() || element(self)->node().Type == kElementNode) {
        out->vt = VT_NULL;
        return S_OK;
    }
    out->vt = VT_BSTR;
    out->bstrVal = element(self)->out(element(self)->node().Html);
    return out->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The node at `at` of the body's children, or no node (S_OK and nullptr) outside them.
HRESULT childAt(SimElement* self, PageNodes nodes, long at, IHTMLDOMNode** out) {
    *out = nullptr;
    if (at < 0 || static_cast<std::size_t>(at) >= nodes->size()) {
        return S_OK;
    }
    *out = &newElement(*self, std::move(nodes), at)->NodePart;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE nodeLastChild(IHTMLDOMNode* self, IHTMLDOMNode** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    SimElement* body = element(self);
    if (!body->isBody()) {
        return S_OK; // the children's own content is not a tree of its own here
    }
    // The tree is the page of this moment, as a new body element gives it.
    if (!body->Nodes) {
        const std::optional<std::string> page = (*body->Read)("innerHTML");
        if (!page) {
            return E_FAIL;
        }
        std::lock_guard lock(body->Tree->Guard);
        if (!body->Tree->Nodes || body->Tree->Page != *page) {
            body->Tree->Nodes = std::make_shared<const std::vector<PageNode>>(nodesOf(*page));
            body->Tree->Page = *page;
        }
        body->Nodes = body->Tree->Nodes;
    }
    return childAt(body, body->Nodes, static_cast<long>(body->Nodes->size()) - 1, out);
}

HRESULT STDMETHODCALLTYPE nodePreviousSibling(IHTMLDOMNode* self, IHTMLDOMNode** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    SimElement* node = element(self);
    if (node->isBody()) {
        return S_OK;
    }
    return childAt(node, node->Nodes, node->At - 1, out);
}

IHTMLDOMNodeVtbl* nodeTable() {
    static IHTMLDOMNodeVtbl table = [] {
        IHTMLDOMNodeVtbl built;
        fillNotImplemented(built);
        built.QueryInterface = nodeQueryInterface;
        built.AddRef = nodeAddRef;
        built.Release = nodeRelease;
        built.get_nodeType = nodeType;
        built.get_nodeValue = nodeValue;
        built.get_lastChild = nodeLastChild;
        built.get_previousSibling = nodePreviousSibling;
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
    *out = static_cast<IHTMLElement*>(newElement(*document(self)));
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

IUnknown* createSimHtmlDocument(SimPageReader read, std::shared_ptr<std::atomic<int>> live,
                                std::shared_ptr<std::atomic<std::size_t>> handedOut) {
    auto* created = new SimDocument(std::move(read), std::move(live), std::move(handedOut));
    created->lpVtbl = documentTable();
    return reinterpret_cast<IUnknown*>(static_cast<IHTMLDocument2*>(created));
}
