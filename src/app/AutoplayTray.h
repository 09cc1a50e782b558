// The tray icon's logic, for whichever front end shows it: how many tables are automated,
// and "Pause all autoplay" / "Resume". A pause switches every automated table off as its
// on/off button would (a click waiting out its response time is cancelled); Resume switches
// on again those the pause switched off that are still open and still off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kPauseAllAutoplay = "Pause all autoplay";
inline constexpr const char* kResumeAutoplay = "Resume";

// "Dorvane: 2 of 3 tables automated", "Dorvane: no table open",
// "Dorvane: autoplay paused (3 tables)".
std::string autoplayTrayToolTip(int automatedTables, int openTables, bool paused);

// One open table's on/off button as the tray sees it.
struct AutoplaySwitch {
    // Names the table's panel while it is open; never given to another panel in the run.
    std::uint64_t Id = 0;
    bool On = false;
    // Presses the button as the user would.
    std::function<void()> Press;
};

// ", 2 tables waiting for you": what the tooltip adds while kept tables wait for the user
// (nothing for none).
std::string tablesWaitingText(int waitingTables);
// The notice shown when a kept table joins others already waiting: "Take over! 2 tables are
// waiting for you". The table in front is raised; the one behind it has only its panel and tone.
std::string tablesWaitingNotice(int waitingTables);

// What the tray shows for the switches as they are.
struct AutoplayTrayState {
    std::string ToolTip;
    bool CanPause = false;
    bool CanResume = false;
};

class AutoplayTray {
public:
    void PauseAll(const std::vector<AutoplaySwitch>& switches);
    void resume(const std::vector<AutoplaySwitch>& switches);
    // The pause-or-resume shortcut: Resume while paused, else PauseAll. True when it paused.
    bool PauseOrResume(const std::vector<AutoplaySwitch>& switches);
    bool Paused() const { return !m_paused.empty(); }
    // waitingTables: the kept tables waiting for the user.
    AutoplayTrayState State(const std::vector<AutoplaySwitch>& switches,
                            int waitingTables = 0) const;

private:
    std::vector<std::uint64_t> m_paused;
};
