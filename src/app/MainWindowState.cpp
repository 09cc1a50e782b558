/*
 * Keeps the list of monitored tables and the autoplay choice per table, and passes nickname
 * requests on to the store. It holds references to the settings, store, prompt and clock, so all
 * four must outlive it.
 */
#include "app/MainWindowState.h"

#include <algorithm>
#include <cstdlib>

MainWindowState::MainWindowState(SettingsDialogModel& settings, NicknameStore& nicknames,
                                 INicknamePrompt& prompt, IClock& clock)
    : m_settings(settings), m_nicknames(nicknames), m_prompt(prompt), m_clock(clock) {}

void MainWindowState::addMonitoredWindow(WindowHandle tableWindow) {
    // Adding does not look for duplicates: a handle added twice is listed twice, and each removal
    // takes out one entry.
    m_monitoredWindows.push_back(handleToText(tableWindow));
}

void MainWindowState::removeMonitoredWindow(WindowHandle tableWindow) {
    const auto text = handleToText(tableWindow);
    const auto it = std::find(m_monitoredWindows.begin(), m_monitoredWindows.end(), text);
    // Removing a handle that is not listed does nothing.
    if (it != m_monitoredWindows.end()) {
        m_monitoredWindows.erase(it);
    }
}

bool MainWindowState::isMonitored(WindowHandle tableWindow) const {
    return std::any_of(m_monitoredWindows.begin(), m_monitoredWindows.end(),
                       [tableWindow](const std::string& text) {
                           return std::strtoll(text.c_str(), nullptr, 10) == tableWindow;
                       });
}

std::optional<bool> MainWindowState::autoplayChoice(WindowHandle tableWindow,
                                                    const std::string& title) const {
    const auto it = m_autoplayChoices.find({tableWindow, title});
    // An empty result means no choice was kept, which differs from a kept choice of off.
    return it == m_autoplayChoices.end() ? std::nullopt : std::optional<bool>(it->second);
}

void MainWindowState::keepAutoplayChoice(WindowHandle tableWindow, const std::string& title,
                                         bool on) {
    // A later choice for the same handle and title replaces the earlier one.
    m_autoplayChoices[{tableWindow, title}] = on;
}

std::string MainWindowState::loadMansionNickName() {
    return m_nicknames.loadMansionNickName(m_prompt, m_clock);
}
