// Reading a browser window's page through "WM_HTML_GETOBJECT", against a window on a thread
// of its own that hands out the simulated client's document object.
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32Handles.h"
#include "sim/win32/SimHtmlDocument.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <mshtml.h>
#include <oleacc.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>

namespace {

enum class Answer { Document, Nothing, Hang, NoObject };

// The browser window's side: one window of class "Internet Explorer_Server" on a thread in
// its own apartment, as a client program's windows are.
class BrowserWindow {
public:
    BrowserWindow(Answer answer, SimPageReader read) : m_answer(answer) {
        m_live = std::make_shared<std::atomic<int>>(0);
        m_handedOut = std::make_shared<std::atomic<std::size_t>>(0);
        std::promise<HWND> created;
        auto ready = created.get_future();
        m_thread = std::thread([this, read = std::move(read), &created] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            m_document = createSimHtmlDocument(read, m_live, m_handedOut);
            registerClass();
            const HWND window =
                CreateWindowExA(0, "Internet Explorer_Server", "", WS_POPUP, 0, 0, 320, 170,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            m_threadId = GetCurrentThreadId();
            created.set_value(window);
            MSG message;
            while (GetMessageA(&message, nullptr, 0, 0) > 0) {
                DispatchMessageA(&message);
            }
            DestroyWindow(window);
            m_document->Release();
            CoUninitialize();
        });
        m_window = ready.get();
    }
    ~BrowserWindow() {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
    }

    WindowHandle Handle() const { return fromHwnd(m_window); }
    // The simulated objects alive: 1 while only the window holds its document.
    int Live() const { return *m_live; }
    // The characters of every text the document has handed out so far.
    std::size_t HandedOut() const { return *m_handedOut; }

private:
    static void registerClass() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "Internet Explorer_Server";
        // Another test of this program may have registered the class with its own procedure.
        UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
        RegisterClassA(&windowClass);
    }
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        static const UINT getObject = RegisterWindowMessageA("WM_HTML_GETOBJECT");
        auto* self = reinterpret_cast<BrowserWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == getObject && self != nullptr) {
            switch (self->m_answer) {
            case Answer::Document:
                return LresultFromObject(IID_IHTMLDocument2, wParam, self->m_document);
            case Answer::Nothing:
                return 0;
            case Answer::Hang:
                Sleep(2500);
                return 0;
            case Answer::NoObject:
                return 0x1234; // an answer that no object was marshalled for
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    Answer m_answer;
    std::shared_ptr<std::atomic<int>> m_live;
    std::shared_ptr<std::atomic<std::size_t>> m_handedOut;
    IUnknown* m_document = nullptr;
    HWND m_window = nullptr;
    DWORD m_threadId = 0;
    std::thread m_thread;
};

SimPageReader page(std::string html, std::string text) {
    return [html, text](std::string_view property) -> std::optional<std::string> {
        return property == "innerHTML" ? html : text;
    };
}

TEST(Win32BrowserDocumentsTest, ReadsTheBodysHtmlAndTextAndReleasesEverything) {
    // A Windows-1252 letter comes through as the same ANSI byte.
    BrowserWindow browser(Answer::Document, page("<B>Dealer:</B> Ren\xe9 raises<BR>\r\n",
                                                 "Dealer: Ren\xe9 raises\r\n"));
    Win32BrowserDocuments documents;

    struct Case {
        const char* Property;
        const char* Expected;
    };
    const Case cases[] = {
        {"innerHTML", "<B>Dealer:</B> Ren\xe9 raises<BR>\r\n"},
        {"innerText", "Dealer: Ren\xe9 raises\r\n"},
        {"outerHTML", ""}, // the port reads nothing else
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Property);
        EXPECT_EQ(documents.readBodyProperty(browser.Handle(), c.Property), c.Expected);
        EXPECT_EQ(browser.Live(), 1) << "the body and every reference to the document released";
    }
}

TEST(Win32BrowserDocumentsTest, ABigPageComesThroughWhole) {
    std::string html;
    for (int line = 0; html.size() < 300000; ++line) {
        html += "<B>Dealer:</B> Game #" + std::to_string(4113377 + line) + " starts<BR>\r\n";
    }
    BrowserWindow browser(Answer::Document, page(html, ""));

    EXPECT_EQ(Win32BrowserDocuments().readBodyProperty(browser.Handle(), "innerHTML"), html);
}

// Only the end of the page is converted, and it must give the bytes the whole page's
// conversion ends with: pages of markup, Windows-1252 letters, characters the code page has
// no byte for, surrogate pairs and lone halves, cut anywhere, at limits around their sizes.
TEST(Win32BrowserDocumentsTest, TheEndOfAConvertedPageIsTheEndOfTheWholeConversion) {
    const std::wstring pieces[] = {
        L"<DIV class=line><B>Dealer:</B> Game #4113377 starts</DIV>\r\n",
        L"<IMG src=\"file:///C:/MANSION/Villa/images/suit_heart.png\">",
        L"Ren\u00e9 \u20ac5 ", // letters the code page has
        L"\u4e2d\u6587 ",      // letters it has none for
        L"\U0001F0A1",         // a surrogate pair (a playing card)
        L"\xd83c",             // a lone high half
        L"\xdca1",             // a lone low half
        L"&lt;BR&gt;<BR>",
        L"x",
    };
    std::mt19937 random(31);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        std::wstring text;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 600)(random);
        while (text.size() < length) {
            text += pieces[piece(random)];
        }
        std::string whole;
        appendAnsi(text, whole);
        const std::size_t limits[] = {1,
                                      2,
                                      3,
                                      whole.size() / 2,
                                      whole.size() > 0 ? whole.size() - 1 : 0,
                                      whole.size(),
                                      whole.size() + 1,
                                      std::uniform_int_distribution<std::size_t>(1, 700)(random)};
        for (const std::size_t limit : limits) {
            if (limit == 0) {
                continue;
            }
            std::string tail = "an earlier read";
            ansiTailOf(text, limit, tail);
            const std::string expected =
                whole.substr(whole.size() > limit ? whole.size() - limit : 0);
            ASSERT_EQ(tail, expected) << "round " << round << ", limit " << limit;
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000);
}

TEST(Win32BrowserDocumentsTest, TheTailReadGivesTheEndOfTheWholeRead) {
    std::string html;
    for (int line = 0; html.size() < 60000; ++line) {
        html += "<B>Dealer:</B> Ren\xe9 #" + std::to_string(4113377 + line) + " starts<BR>\r\n";
    }
    BrowserWindow browser(Answer::Document, page(html, "short text\r\n"));
    Win32BrowserDocuments documents;
    ASSERT_TRUE(documents.readsTail());

    struct Case {
        const char* Property;
        std::size_t Limit;
    };
    const Case cases[] = {{"innerHTML", 10000}, {"innerHTML", 10001}, {"innerHTML", 60000},
                          {"innerHTML", 1},     {"innerText", 10000}, {"outerHTML", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Property) + " " + std::to_string(c.Limit));
        const std::string whole = documents.readBodyProperty(browser.Handle(), c.Property);
        std::string tail = "an earlier read";
        documents.readBodyTailInto(browser.Handle(), c.Property, c.Limit, tail);
        EXPECT_EQ(tail, whole.substr(whole.size() > c.Limit ? whole.size() - c.Limit : 0));
        EXPECT_EQ(browser.Live(), 1);
    }
    std::string tail = "an earlier read";
    documents.readBodyTailInto(kNoWindow, "innerHTML", 10000, tail);
    EXPECT_EQ(tail, "");
}

// The end read from the body's last children must be the whole read's end, byte for byte,
// whatever the markup: each form the control writes lines in, escaped and no-break text,
// pictures, pages cut anywhere (inside a tag or an entity), and texts the walk cannot give
// back unchanged, which send the read back to the whole page.
TEST(Win32BrowserDocumentsTest, TheEndFromTheLastChildrenIsTheEndOfTheWholeRead) {
    const std::string pieces[] = {
        "<DIV><FONT color=#000080>DEALER: Game #4113377 starts</FONT></DIV>\r\n",
        "<DIV><B>eve:</B> 5 &lt; 7 &amp;&amp; Ren\xe9 &gt; all</DIV>\r\n",
        "<FONT color=#000080>DEALER: eve raises</FONT><BR>\r\n",
        "DEALER: bob folds<BR>\r\n",
        "<DIV>\r\n<FONT color=#000080>\r\n  DEALER: Flop</FONT></DIV>\r\n",
        "A<IMG src=\"file:///C:/MANSION/Villa/images/suit_spade.png\" align=absMiddle>",
        "&nbsp;10&nbsp;",
        "<P>an <I>inner <B>nested</B></I> part</P>",
        "&quot;said&quot; ", // never written by the control: the walk cannot prove it
    };
    std::mt19937 random(34);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> odds(0, 9);
    // Every call to a node crosses to the window's thread, slowly under Wine: short pages.
    for (int round = 0; round < 40; ++round) {
        std::string html;
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 700)(random);
        while (html.size() < length) {
            const std::size_t at = piece(random);
            // The unprovable text is rare, so that most pages are read from their children.
            if (at + 1 == std::size(pieces) && odds(random) != 0) {
                continue;
            }
            html += pieces[at];
        }
        if (odds(random) < 3) {
            html.resize(std::uniform_int_distribution<std::size_t>(0, html.size())(random));
        }
        BrowserWindow browser(Answer::Document, page(html, "text"));
        Win32BrowserDocuments documents(1000, "Oleacc.dll", HtmlTailSource::LastChildren);
        const std::size_t limits[] = {1, html.size() / 3 + 1, html.size() > 1 ? html.size() - 1 : 1,
                                      html.size() + 1,
                                      std::uniform_int_distribution<std::size_t>(1, 800)(random)};
        for (const std::size_t limit : limits) {
            std::string tail = "an earlier read";
            documents.readBodyTailInto(browser.Handle(), "innerHTML", limit, tail);
            ASSERT_EQ(tail, html.substr(html.size() > limit ? html.size() - limit : 0))
                << "round " << round << ", limit " << limit << ", page " << html;
            ASSERT_EQ(browser.Live(), 1) << "every node released";
        }
    }
}

// Read from the last children, only the end of a long page crosses from the client, unless a
// child within the end cannot give its part: then the page comes whole, its end still right.
TEST(Win32BrowserDocumentsTest, OnlyTheEndOfALongPageCrossesFromTheClient) {
    const std::string line = "<DIV><B>Dealer:</B> Ren\xe9 raises, game #4113377</DIV>\r\n";
    std::string lines;
    while (lines.size() < 1000000) {
        lines += line;
    }
    const std::string unprovable = "&quot;x&quot;";
    struct Case {
        const char* Name;
        HtmlTailSource Source;
        std::string Html;
        bool Whole;
    };
    const Case cases[] = {
        {"lines only", HtmlTailSource::LastChildren, lines, false},
        {"an unprovable text at the start", HtmlTailSource::LastChildren, unprovable + lines,
         false},
        {"an unprovable text at the end", HtmlTailSource::LastChildren, lines + unprovable, true},
        {"an unprovable text inside the limit", HtmlTailSource::LastChildren,
         lines + unprovable + lines.substr(0, 1000), true},
        {"the whole body as the source", HtmlTailSource::WholeBody, lines, true},
    };
    const std::size_t limit = 2000; // a short end: each child is a slow call under Wine
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        BrowserWindow browser(Answer::Document, page(c.Html, "text"));
        std::string tail;
        Win32BrowserDocuments(1000, "Oleacc.dll", c.Source)
            .readBodyTailInto(browser.Handle(), "innerHTML", limit, tail);
        EXPECT_EQ(tail, c.Html.substr(c.Html.size() - limit));
        if (c.Whole) {
            EXPECT_GE(browser.HandedOut(), c.Html.size());
        } else {
            EXPECT_LE(browser.HandedOut(), limit + 2 * line.size());
        }
        EXPECT_EQ(browser.Live(), 1);
    }
}

TEST(Win32BrowserDocumentsTest, AFailedReadRaisesTheReadErrorAndReleasesEverything) {
    BrowserWindow browser(Answer::Document,
                          [](std::string_view) -> std::optional<std::string> { return {}; });
    Win32BrowserDocuments documents;

    EXPECT_THROW(documents.readBodyProperty(browser.Handle(), "innerHTML"), BrowserReadError);
    std::string tail;
    EXPECT_THROW(documents.readBodyTailInto(browser.Handle(), "innerHTML", 10000, tail),
                 BrowserReadError);
    EXPECT_EQ(browser.Live(), 1);
}

TEST(Win32BrowserDocumentsTest, AWindowWithoutADocumentGivesTheEmptyText) {
    BrowserWindow browser(Answer::Nothing, page("never", "never"));

    EXPECT_EQ(Win32BrowserDocuments().readBodyProperty(browser.Handle(), "innerHTML"), "");
    EXPECT_EQ(Win32BrowserDocuments().readBodyProperty(kNoWindow, "innerHTML"), "");
}

// A document that cannot be reached is a failed read like a window that does not answer:
// the empty text, not an error that would end the monitor.
TEST(Win32BrowserDocumentsTest, ADocumentThatCannotBeReachedGivesTheEmptyText) {
    struct Case {
        const char* Name;
        Answer WindowAnswer;
        const char* Library;
    };
    const Case cases[] = {
        {"ObjectFromLresult fails", Answer::NoObject, "Oleacc.dll"},
        {"the library is missing", Answer::Document, "DorvaneNoSuchLibrary.dll"},
        {"the library has no ObjectFromLresult", Answer::Document, "kernel32.dll"},
    };
    for (const Case& c : cases) {
        BrowserWindow browser(c.WindowAnswer, page("<P>page</P>", "page"));
        Win32BrowserDocuments documents(1000, c.Library);
        std::string text = "unread";
        EXPECT_NO_THROW(text = documents.readBodyProperty(browser.Handle(), "innerHTML")) << c.Name;
        EXPECT_EQ(text, "") << c.Name;
        EXPECT_EQ(browser.Live(), 1) << c.Name;
    }
}

TEST(Win32BrowserDocumentsTest, AWindowThatDoesNotAnswerInTimeGivesTheEmptyText) {
    BrowserWindow browser(Answer::Hang, page("too late", "too late"));
    Win32BrowserDocuments documents; // the 1000 ms limit

    const auto start = std::chrono::steady_clock::now();
    const std::string text = documents.readBodyProperty(browser.Handle(), "innerHTML");
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(text, "");
    // Gave up at the limit rather than waiting for the 2.5 s answer.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::milliseconds(2400));
}

TEST(Win32BrowserDocumentsTest, ReadsFromAnotherThreadWithItsOwnApartment) {
    BrowserWindow browser(Answer::Document, page("<P>page</P>", "page"));

    auto read = std::async(std::launch::async, [&browser] {
        return Win32BrowserDocuments().readBodyProperty(browser.Handle(), "innerHTML");
    });

    EXPECT_EQ(read.get(), "<P>page</P>");
    EXPECT_EQ(browser.Live(), 1);
}

} // namespace
