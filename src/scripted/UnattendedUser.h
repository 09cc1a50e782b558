// The unattended user of `--script`, the same in both programs: presses Start in the setup
// dialog (or walks the install path: Yes, Go!, and Done once the client is there), answers
// the nickname prompt, switches autoplay on at every Mansion panel as it appears, and once
// every table has dealt its hands takes File, Exit; then it sums up the run in dorvane-sim's
// shape. The front end only reads and presses its own windows.
#pragma once

#include "platform/Shell.h"
#include "presenters/SetupPresenter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <set>
#include <string>

class PokerRoom;
class TableDiscovery;

// The program's windows as the scripted user sees and presses them.
class IScriptedDesktop {
public:
    virtual ~IScriptedDesktop() = default;
    virtual bool setupDialogShowing() = 0;
    // A button of the setup dialog that shows, pressed as a person would.
    virtual bool setupButtonShowing(SetupControl button) = 0;
    virtual void pressSetupButton(SetupControl button) = 0;
    virtual bool nicknamePromptShowing() = 0;
    // Types the nickname into the prompt and presses Save.
    virtual void answerNicknamePrompt(const std::string& nickname) = 0;
    // Presses the on/off button once on every table panel, not pressed before, whose title
    // the predicate accepts.
    virtual void
    switchAutoplayOnNewPanels(const std::function<bool(const std::string& title)>& accept) = 0;
    // File, Exit.
    virtual void takeExit() = 0;
};

class UnattendedUser {
public:
    // How often the front end calls Step.
    static constexpr int kStepMs = 100;
    // The nickname it answers with: the simulated room's name for the user.
    static constexpr const char* kNickname = "hero";

    // cpuSeconds: the process's CPU time so far, for the summary.
    UnattendedUser(TableDiscovery& discovery, PokerRoom& room, IShell& shell,
                   IScriptedDesktop& desktop, std::function<double()> cpuSeconds);
    // Stops counting the monitors: discovery may outlive the script.
    ~UnattendedUser();
    UnattendedUser(const UnattendedUser&) = delete;
    UnattendedUser& operator=(const UnattendedUser&) = delete;

    void Step();
    bool exitTaken() const { return m_exitTaken; }

    // The referee's counts and the monitors' starts and ends, in dorvane-sim's shape.
    nlohmann::json Summary() const;

private:
    void setupDialogStep();

    TableDiscovery& m_discovery;
    PokerRoom& m_room;
    IShell& m_shell;
    IScriptedDesktop& m_desktop;
    std::function<double()> m_cpuSeconds;
    bool m_installing = false;
    bool m_exitTaken = false;
    std::set<std::string> m_mansionTitles;
    int m_monitorsStarted = 0;
    int m_monitorsEnded = 0;
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
};
