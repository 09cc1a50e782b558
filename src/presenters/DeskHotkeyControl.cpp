#include "presenters/DeskHotkeyControl.h"

#include <utility>

DeskHotkeyControl::DeskHotkeyControl(AttentionQueue& line, IWindowSystem& windows, IClock& clock,
                                     DeskHotkeyViews views)
    : m_line(line), m_windows(windows), m_clock(clock), m_views(std::move(views)) {}

void DeskHotkeyControl::SetUp(const IniFile& settingsFile,
                              const std::function<std::string(const DeskHotkey&)>& grab) {
    m_problems = setUpDeskHotkeys(readDeskHotkeys(settingsFile), grab);
}

void DeskHotkeyControl::unavailable(std::string_view why) {
    m_problems = {deskHotkeysUnavailableText(why)};
}

void DeskHotkeyControl::Pressed(int id) {
    switch (static_cast<DeskAction>(id)) {
    case DeskAction::PauseOrResume:
        m_views.PauseOrResume();
        return;
    case DeskAction::NextWaitingTable:
        if (const std::string told = bringNextWaitingTable(m_line, m_windows, m_clock);
            !told.empty()) {
            m_views.TrayMessage(told);
        }
        return;
    }
}

void DeskHotkeyControl::reportProblems() {
    if (m_problems.empty() || m_reported) {
        return;
    }
    m_reported = true;
    std::string text;
    for (const std::string& line : m_problems) {
        text += (text.empty() ? "" : "\n") + line;
    }
    // Either way once per run.
    if (!m_views.TrayMessage(text) && m_views.Messages != nullptr) {
        m_views.Messages->showMessage(text);
    }
}
