// The recording panel host.
#include "support/RecordingPanel.h"

PanelRecord::PanelRecord(std::string title, WindowHandle tableWindow, bool autoplay)
    : m_title(std::move(title)), m_tableWindow(tableWindow),
      m_createdOn(std::this_thread::get_id()), m_autoplay(autoplay) {}

std::vector<std::string> PanelRecord::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<std::string> PanelRecord::StatusLines() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    const std::string prefix = "ShowStatus ";
    for (const auto& call : m_calls) {
        if (call.starts_with(prefix)) {
            lines.push_back(call.substr(prefix.size()));
        }
    }
    return lines;
}

void PanelRecord::ForgetCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

bool PanelRecord::Destroyed() const {
    std::lock_guard lock(m_mutex);
    return m_destroyed;
}

std::thread::id PanelRecord::DestroyedOn() const {
    std::lock_guard lock(m_mutex);
    return m_destroyedOn;
}

void PanelRecord::Add(std::string call) {
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

void PanelRecord::MarkDestroyed() {
    std::lock_guard lock(m_mutex);
    m_destroyed = true;
    m_destroyedOn = std::this_thread::get_id();
}

std::string CardSetText(const CardSet& cards) {
    std::string text;
    for (int i = 0; i < CardSetCount(cards); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        const Card card = CardSetGet(cards, static_cast<std::size_t>(i));
        text += CardRankChar(card) + CardSuitChar(card);
    }
    return text;
}

RecordingPanel::RecordingPanel(std::shared_ptr<PanelRecord> record) : m_record(std::move(record)) {}

RecordingPanel::~RecordingPanel() {
    m_record->MarkDestroyed();
}

void RecordingPanel::ClearHoleCards() {
    m_record->Add("ClearHoleCards");
}

void RecordingPanel::ClearStatus() {
    m_record->Add("ClearStatus");
}

void RecordingPanel::ShowHoleCards(const CardSet& holeCards) {
    m_record->Add("ShowHoleCards [" + CardSetText(holeCards) + "]");
}

void RecordingPanel::ShowBoard(const CardSet& boardCards, HandPhase phase) {
    m_record->Add("ShowBoard " + std::string(PhaseName(phase)) + " [" + CardSetText(boardCards) +
                  "]");
}

void RecordingPanel::ShowStatus(const std::string& line) {
    m_record->Add("ShowStatus " + line);
}

bool RecordingPanel::IsAutoplayOn() const {
    return m_record->Autoplay();
}

std::unique_ptr<ITablePanelView> RecordingPanelHost::CreatePanel(const std::string& title,
                                                                 WindowHandle tableWindow) {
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

std::size_t RecordingPanelHost::PanelCount() const {
    std::lock_guard lock(m_mutex);
    return m_panels.size();
}

std::shared_ptr<PanelRecord> RecordingPanelHost::PanelOf(WindowHandle tableWindow) const {
    std::lock_guard lock(m_mutex);
    for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
        if ((*it)->TableWindow() == tableWindow) {
            return *it;
        }
    }
    return nullptr;
}
