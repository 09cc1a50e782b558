// Appending to a table's chat page.
#include "sim/ChatPage.h"

#include "sim/ChatFormat.h"

#include <algorithm>
#include <utility>

ChatPage::ChatPage(PageFormat format, std::string imageFolderUrl, std::size_t maxChars)
    : m_format(format), m_imageFolderUrl(std::move(imageFolderUrl)),
      m_maxChars(std::max<std::size_t>(maxChars, 1000)) {}

void ChatPage::Append(const ChatLine& line) {
    ++m_linesWritten;
    if (m_format == PageFormat::Mansion) {
        m_html += MansionLineHtml(line, m_imageFolderUrl);
        m_text += MansionLineText(line);
    } else {
        const std::string text = CDPokerLineText(line);
        m_text += text;
        m_html += "<P>" + EscapeHtml(text.substr(0, text.size() - 2)) + "</P>\r\n";
    }
    trim(m_html);
    trim(m_text);
}

void ChatPage::trim(std::string& page) const {
    if (page.size() <= m_maxChars) {
        return;
    }
    // Cutting in large steps keeps the cost of erasing from the front rare.
    const std::size_t keep = m_maxChars / 4 * 3;
    const std::size_t lineEnd = page.find("\r\n", page.size() - keep);
    if (lineEnd == std::string::npos) {
        page.clear();
    } else {
        page.erase(0, lineEnd + 2);
    }
}
