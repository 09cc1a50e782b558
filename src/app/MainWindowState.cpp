#include "app/MainWindowState.h"

#include <algorithm>
#include <cstdlib>

MainWindowState::MainWindowState(SettingsDialogModel& settings, NicknameStore& nicknames,
                                 INicknamePrompt& prompt, IClock& clock)
    : m_settings(settings), m_nicknames(nicknames), m_prompt(prompt), m_clock(clock) {}

void MainWindowState::AddMonitoredWindow(WindowHandle tableWindow) {
    m_monitoredWindows.push_back(HandleToText(tableWindow));
}

void MainWindowState::RemoveMonitoredWindow(WindowHandle tableWindow) {
    const auto text = HandleToText(tableWindow);
    const auto it = std::find(m_monitoredWindows.begin(), m_monitoredWindows.end(), text);
    if (it != m_monitoredWindows.end()) {
        m_monitoredWindows.erase(it);
    }
}

bool MainWindowState::IsMonitored(WindowHandle tableWindow) const {
    return std::any_of(m_monitoredWindows.begin(), m_monitoredWindows.end(),
                       [tableWindow](const std::string& text) {
                           return std::strtoll(text.c_str(), nullptr, 10) == tableWindow;
                       });
}

std::optional<bool> MainWindowState::AutoplayChoice(WindowHandle tableWindow,
                                                    const std::string& title) const {
    const auto it = m_autoplayChoices.find({tableWindow, title});
    return it == m_autoplayChoices.end() ? std::nullopt : std::optional<bool>(it->second);
}

void MainWindowState::KeepAutoplayChoice(WindowHandle tableWindow, const std::string& title,
                                         bool on) {
    m_autoplayChoices[{tableWindow, title}] = on;
}

std::string MainWindowState::LoadMansionNickName() {
    return m_nicknames.LoadMansionNickName(m_prompt, m_clock);
}
