// Finding the Mansion table's chat browser under its window and reading its page.
#include "monitor/BrowserText.h"
#include "monitor/MansionSite.h"

WindowHandle MansionSite::findChatWindow(WindowHandle tableWindow) {
    return findWindowChain(m_env.Windows, tableWindow,
                           {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                            "Shell DocObject View", "Internet Explorer_Server"});
}

void MansionSite::readDocumentText() {
    readBrowserText(m_env.Browser, Info.ChatWindow, "innerHTML", m_pageBuffer, Info.DocumentText);
}
