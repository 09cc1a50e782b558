// The chat text a monitor gets from a page: the same last 10000 characters whether the
// backend hands over the whole page or only its end.
#include "monitor/BrowserText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

constexpr WindowHandle kBrowser = 7;

// Pages by property, one browser window; the reads are counted by kind.
class PageBackend : public IBrowserDocuments {
public:
    PageBackend(bool readsTail, std::map<std::string, std::string, std::less<>> pages)
        : m_readsTail(readsTail), m_pages(std::move(pages)) {}

    std::string readBodyProperty(WindowHandle window, std::string_view property) override {
        ++WholeReads;
        const auto found = m_pages.find(property);
        return window == kBrowser && found != m_pages.end() ? found->second : std::string();
    }
    void readBodyTailInto(WindowHandle window, std::string_view property, std::size_t limit,
                          std::string& tail) override {
        ++TailReads;
        const std::string page = window == kBrowser && m_pages.contains(property)
                                     ? m_pages.find(property)->second
                                     : std::string();
        tail = page.substr(page.size() > limit ? page.size() - limit : 0);
    }
    bool readsTail() const override { return m_readsTail; }

    int WholeReads = 0;
    int TailReads = 0;

private:
    bool m_readsTail;
    std::map<std::string, std::string, std::less<>> m_pages;
};

// A page of the given length built from markup, Windows-1252 letters and escaped chat, so
// that a cut falls inside a tag, an entity or a line break as often as between lines.
std::string pageOfLength(std::size_t length, std::mt19937& random) {
    static const std::string pieces[] = {
        "<DIV class=line><B>Dealer:</B> Game #4113377 starts</DIV>\r\n",
        "A<IMG src=\"file:///C:/Documents and Settings/MANSION/Villa/images/suit_spade.png\">",
        "Ren\xe9 \x80"
        "5 \xff ",
        "&lt;BR&gt;<BR>\r\nbare line",
        "DEALER: hero folds",
    };
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string page;
    while (page.size() < length) {
        page += pieces[piece(random)];
    }
    page.resize(length);
    return page;
}

TEST(BrowserTextTest, ATailReadingBackendGivesWhatTheWholeReadCutGives) {
    std::mt19937 random(31);
    const std::size_t lengths[] = {0, 1, 9999, 10000, 10001, 25000, 1000000};
    for (const std::size_t length : lengths) {
        const std::string html = pageOfLength(length, random);
        const std::string text = pageOfLength(length / 2 + 3, random);
        const std::map<std::string, std::string, std::less<>> pages = {{"innerHTML", html},
                                                                       {"innerText", text}};
        const struct {
            WindowHandle Window;
            const char* Property;
            std::string Expected;
        } cases[] = {
            {kBrowser, "innerHTML", html.substr(html.size() > 10000 ? html.size() - 10000 : 0)},
            {kBrowser, "innerText", text.substr(text.size() > 10000 ? text.size() - 10000 : 0)},
            {kBrowser, "InnerHTML", ""},
            {kBrowser, "outerHTML", ""},
            {kNoWindow, "innerHTML", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(length) + " " + c.Property);
            PageBackend whole(false, pages);
            PageBackend tail(true, pages);
            std::string wholePage = "an earlier page";
            std::string wholeText = "an earlier text";
            std::string tailPage = "an earlier page";
            std::string tailText = "an earlier text";
            readBrowserText(whole, c.Window, c.Property, wholePage, wholeText);
            readBrowserText(tail, c.Window, c.Property, tailPage, tailText);
            EXPECT_EQ(wholeText, c.Expected);
            EXPECT_EQ(tailText, c.Expected);
            EXPECT_EQ(tailPage, "") << "a tail read leaves the page buffer unused";
            EXPECT_EQ(tail.WholeReads, 0);
            EXPECT_EQ(whole.TailReads, 0);
            EXPECT_EQ(getBrowserText(tail, c.Window, c.Property), c.Expected);
        }
    }
}

} // namespace
