// The chat page of one simulated table: the log of every line since the table was opened,
// kept both as body HTML and as plain text. Like a real client it forgets its oldest lines
// once the page has grown past a limit, so that a long run does not grow without bound.
#pragma once

#include "sim/ChatFormat.h"
#include "sim/ChatLine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

enum class PageFormat {
    Mansion, // body HTML with suit pictures; innerText without them
    CDPoker, // plain text lines; the HTML is the same text escaped, lines in P elements
};

class ChatPage {
public:
    // maxChars bounds the HTML (at least 1000); past it, whole lines are forgotten from the
    // front until three quarters are left, from both forms alike.
    ChatPage(PageFormat format, std::string imageFolderUrl, std::size_t maxChars);
    // The page's storage goes back to the room's page pool for the next table's page.
    ~ChatPage();
    ChatPage(ChatPage&&) = default;
    ChatPage& operator=(ChatPage&&) = default;

    // How the Mansion page's lines are serialised from now on (Blocks at first).
    void useMarkup(PageMarkup markup) { m_markup = markup; }
    void append(const ChatLine& line);
    const std::string& Html() const { return m_html; }
    const std::string& Text() const { return m_text; }
    // Lines appended since the page was opened (forgotten ones included).
    std::uint64_t linesWritten() const { return m_linesWritten; }
    // Characters of HTML forgotten from the page's front so far: Html()'s first character is
    // the page's character number htmlForgotten() since it was opened, which lets a view that
    // shows the page find what was appended after the part it has.
    std::uint64_t htmlForgotten() const { return m_htmlForgotten; }

private:
    PageFormat m_format;
    std::string m_imageFolderUrl;
    std::size_t m_maxChars;
    PageMarkup m_markup = PageMarkup::Blocks;
    std::string m_html;
    // The HTML size of each line held, oldest first: a line may hold line breaks of its own
    // (PageMarkup::Indented), so the page's line breaks do not count its lines.
    std::deque<std::uint32_t> m_lineSizes;
    std::string m_text;
    std::uint64_t m_linesWritten = 0;
    std::uint64_t m_htmlForgotten = 0;
};
