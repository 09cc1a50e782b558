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
    void setVisible(bool visible) { m_visible.store(visible); }
    bool isMainWindowVisible() const override { return m_visible.load(); }

    // Main thread only: the decimal handles of the table windows whose monitor has built
    // its panel.
    void addMonitoredWindow(WindowHandle tableWindow) override;
    void removeMonitoredWindow(WindowHandle tableWindow) override;
    const std::vector<std::string>& monitoredWindows() const { return m_monitoredWindows; }
    bool isMonitored(WindowHandle tableWindow) const;

    void refreshPlaySettings() override { m_settings.refreshPlaySettings(); }
    std::optional<std::uint64_t> playSettingsRevision() const override {
        return m_settings.revision();
    }
    std::string loadMansionNickName() override;
    std::string storedMansionNickName() override { return m_nicknames.storedMansionNickName(); }
    std::optional<bool> autoplayChoice(WindowHandle tableWindow,
                                       const std::string& title) const override;
    void keepAutoplayChoice(WindowHandle tableWindow, const std::string& title, bool on) override;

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
