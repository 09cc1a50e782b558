// Appending to a table's chat page.
#include "sim/ChatPage.h"

#include "monitor/PageBufferPool.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The room's own pool, apart from the monitors': the room stands for a client, a process of
// its own, and its pages must neither feed the assistant's buffers nor take theirs.
// What a page's storage starts with: what the pages of a short run need.
constexpr std::size_t kFirstRoom = 256 * 1024;

PageBufferPool& roomPages() {
    static PageBufferPool* const instance = new PageBufferPool; // pages close during exit
    return *instance;
}

} // namespace

ChatPage::ChatPage(PageFormat format, std::string imageFolderUrl, std::size_t maxChars)
    : m_format(format), m_imageFolderUrl(std::move(imageFolderUrl)),
      m_maxChars(std::max<std::size_t>(maxChars, 1000)) {
    // Every page gets room for its first hours at once (all of it for a small limit, with
    // space for a line past it), in storage a closed table's page left (see PageBufferPool):
    // grown from nothing, pages opened and closed for hours would leave the heap fragmented.
    // Past that it grows as a client's page does, in doubling steps up to the limit.
    const std::size_t capacity = std::min(std::bit_ceil(m_maxChars + m_maxChars / 8), kFirstRoom);
    m_html = roomPages().take();
    m_text = roomPages().take();
    for (std::string* storage : {&m_html, &m_text}) {
        storage->reserve(capacity);
        // Written through once, so that it is resident from the start: a real client's
        // pages live in its own process, and these filling up over a long run would read
        // as the assistant's memory growing in a run that shares one process with them.
        storage->resize(storage->capacity());
        storage->clear();
    }
}

ChatPage::~ChatPage() {
    roomPages().give(std::move(m_html));
    roomPages().give(std::move(m_text));
}

void ChatPage::append(const ChatLine& line) {
    ++m_linesWritten;
    const std::size_t before = m_html.size();
    if (m_format == PageFormat::Mansion) {
        m_html += mansionLineHtml(line, m_imageFolderUrl, m_markup);
        m_text += mansionLineText(line);
    } else {
        const std::string text = cdPokerLineText(line);
        m_text += text;
        m_html += "<P>" + escapeHtml(text.substr(0, text.size() - 2)) + "</P>\r\n";
    }
    m_lineSizes.push_back(static_cast<std::uint32_t>(m_html.size() - before));
    if (m_html.size() <= m_maxChars) {
        return;
    }
    // Cutting in large steps keeps the cost of erasing from the front rare.
    const std::size_t keep = m_maxChars / 4 * 3;
    std::size_t dropped = 0;
    std::size_t lines = 0;
    while (!m_lineSizes.empty() && m_html.size() - dropped > keep) {
        dropped += m_lineSizes.front();
        m_lineSizes.pop_front();
        ++lines;
    }
    m_html.erase(0, dropped);
    m_htmlForgotten += dropped;
    // The page forgets lines, and its text shows the same lines as its HTML (one line break
    // each there).
    std::size_t textCut = 0;
    for (std::size_t i = 0; i < lines && textCut < m_text.size(); ++i) {
        const std::size_t end = m_text.find('\n', textCut);
        textCut = end == std::string::npos ? m_text.size() : end + 1;
    }
    m_text.erase(0, textCut);
}
