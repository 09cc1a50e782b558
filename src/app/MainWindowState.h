// What the main window offers its table monitors: its visibility, the list of monitored
// table windows, the settings refresh and the nickname.
#pragma once

#include "monitor/MonitorEnvironment.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"

#include <atomic>
#include <string>
#include <vector>

class MainWindowState : public IMonitorHost {
public:
    MainWindowState(SettingsDialogModel& settings, NicknameStore& nicknames,
                    INicknamePrompt& prompt, IClock& clock);

    // Written on the main thread, read by monitors between passes.
    void SetVisible(bool visible) { m_visible.store(visible); }
    bool IsMainWindowVisible() const override { return m_visible.load(); }

    // Main thread only: the decimal handles of the table windows whose monitor has built
    // its panel.
    void AddMonitoredWindow(WindowHandle tableWindow) override;
    void RemoveMonitoredWindow(WindowHandle tableWindow) override;
    const std::vector<std::string>& MonitoredWindows() const { return m_monitoredWindows; }
    bool IsMonitored(WindowHandle tableWindow) const;

    void RefreshPlaySettings() override { m_settings.RefreshPlaySettings(); }
    std::string LoadMansionNickName() override;

private:
    SettingsDialogModel& m_settings;
    NicknameStore& m_nicknames;
    INicknamePrompt& m_prompt;
    IClock& m_clock;
    std::atomic<bool> m_visible{false};
    std::vector<std::string> m_monitoredWindows;
};
