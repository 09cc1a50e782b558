// The recording panel host.
#include "support/RecordingPanel.h"

// Turns drawing calls into lines of text that a test can compare. The host creates a record for
// each panel, keeps one shared pointer to it and gives the panel another; the panel forwards its
// calls there and marks the record destroyed in its destructor. Each record has its own mutex,
// apart from the host's, and the getters for guarded data return copies.
PanelRecord::PanelRecord(std::string title, WindowHandle tableWindow, bool autoplay)
    : m_title(std::move(title)), m_tableWindow(tableWindow),
      m_createdOn(std::this_thread::get_id()), m_autoplay(autoplay) {}

std::vector<std::string> PanelRecord::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> PanelRecord::statusLines() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    // Must match what showStatus writes, trailing space included: "ShowStatus Folded" yields
    // "Folded", and an empty status line yields an empty string, not a skipped entry.
    const std::string prefix = "ShowStatus ";
    for (const auto& call : m_calls) {
        if (call.starts_with(prefix)) {
            lines.push_back(call.substr(prefix.size()));
        }
    }
    return lines;
}

void PanelRecord::forgetCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

bool PanelRecord::destroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

std::thread::id PanelRecord::destroyedOn() const {
    std::lock_guard lock(m_mutex);
    return m_destroyedOn;
}

void PanelRecord::Add(std::string call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void PanelRecord::markDestroyed() {
    std::lock_guard lock(m_mutex);
    m_destroyed = true;
    // Set under the same lock as the flag; until then destroyedOn gives the default id, which
    // stands for no thread.
    m_destroyedOn = std::this_thread::get_id();
}

std::string cardSetText(const CardSet& cards) {
    std::string text;
    for (int i = 0; i < cardSetCount(cards); ++i) {
        // No separator before the first card, so an empty set gives "" and is recorded as
        // "ShowHoleCards []".
        if (!text.empty()) {
            text += ' ';
        }
        const Card card = cardSetGet(cards, static_cast<std::size_t>(i));
        text += cardRankChar(card) + cardSuitChar(card);
    }
    return text;
}

RecordingPanel::RecordingPanel(std::shared_ptr<PanelRecord> record) : m_record(std::move(record)) {}

RecordingPanel::~RecordingPanel() {
    m_record->markDestroyed();
}

void RecordingPanel::clearHoleCards() {
    m_record->Add("ClearHoleCards");
}

void RecordingPanel::clearStatus() {
    m_record->Add("ClearStatus");
}

void RecordingPanel::showHoleCards(const CardSet& holeCards) {
    m_record->Add("ShowHoleCards [" + cardSetText(holeCards) + "]");
}

void RecordingPanel::showBoard(const CardSet& boardCards, HandPhase phase) {
    m_record->Add("ShowBoard " + std::string(phaseName(phase)) + " [" + cardSetText(boardCards) +
                  "]");
}

void RecordingPanel::showStatus(const std::string& line) {
    m_record->Add("ShowStatus " + line);
}

bool RecordingPanel::isAutoplayOn() const {
    return m_record->autoplay();
}

std::unique_ptr<ITablePanelView> RecordingPanelHost::createPanel(const std::string& title,
                                                                 WindowHandle tableWindow) {
    // The constructor notes the calling thread as createdOn. The autoplay default is read once
    // here, so changing it later leaves existing panels alone.
    auto record = std::make_shared<PanelRecord>(title, tableWindow, m_autoplayForNew.load());
    {
        std::lock_guard lock(m_mutex);
        m_panels.push_back(record);
    }
    return std::make_unique<RecordingPanel>(record);
}

std::vector<std::shared_ptr<PanelRecord>> RecordingPanelHost::Panels() const {
    std::lock_guard lock(m_mutex);
    return m_panels;
}

std::size_t RecordingPanelHost::panelCount() const {
    std::lock_guard lock(m_mutex);
    return m_panels.size();
}

std::shared_ptr<PanelRecord> RecordingPanelHost::panelOf(WindowHandle tableWindow) const {
    std::lock_guard lock(m_mutex);
    // Records stay listed after their panels are gone, so one window can have several; searching
    // from the back finds the newest.
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
        if ((*it)->TableWindow() == tableWindow) {
            return *it;
        }
    }
    return nullptr;
}
