// What the main window offers its table monitors: its visibility, the list of monitored
// table windows, the settings refresh and the nickname.
#pragma once

#include "monitor/MonitorEnvironment.h"
#include "settings/NicknameStore.h"
#include "settings/SettingsDialogModel.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How often the exit sequence looks whether every monitor has ended, in program time. The
// monitors end within a tenth of a second of the request; a check once a second would add up
// to a second of its own to every exit.
inline constexpr std::int64_t kExitCheckMs = 100;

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
    std::optional<std::uint64_t> PlaySettingsRevision() const override {
        return m_settings.Revision();
    }
    std::string LoadMansionNickName() override;
    std::string StoredMansionNickName() override { return m_nicknames.StoredMansionNickName(); }
    std::optional<bool> AutoplayChoice(WindowHandle tableWindow,
                                       const std::string& title) const override;
    void KeepAutoplayChoice(WindowHandle tableWindow, const std::string& title, bool on) override;

private:
    SettingsDialogModel& m_settings;
    NicknameStore& m_nicknames;
    INicknamePrompt& m_prompt;
    IClock& m_clock;
    std::atomic<bool> m_visible{false};
    std::vector<std::string> m_monitoredWindows;
    // Main thread only. The title is part of the key: a window handle of a closed table may
    // come back for another table.
    std::map<std::pair<WindowHandle, std::string>, bool> m_autoplayChoices;
};
