// The unattended user of `dorvane --script`: presses Start in the setup dialog (or walks the
// install path), answers the nickname prompt, switches autoplay on at every Mansion panel
// as it appears, and once every table has dealt its hands takes File, Exit. The room's
// scripted user plays the hands Dorvane leaves to the user.
#pragma once

#include <nlohmann/json.hpp>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <set>
#include <string>

class DorvaneProgram;
class IShell;
class PokerRoom;

class UserScript : public QObject {
    Q_OBJECT
public:
    UserScript(DorvaneProgram& program, PokerRoom& room, IShell& shell);

    // The referee's counts and the monitors' starts and ends, in dorvane-sim's shape.
    nlohmann::json Summary() const;

private:
    void step();
    void setupDialogStep();
    void answerNicknamePrompt();
    void pressNewPanels();

    DorvaneProgram& m_program;
    PokerRoom& m_room;
    IShell& m_shell;
    QTimer m_timer;
    bool m_installing = false;
    bool m_exitTaken = false;
    std::set<std::string> m_mansionTitles;
    int m_monitorsStarted = 0;
    int m_monitorsEnded = 0;
    std::chrono::steady_clock::time_point m_wallStart;
    double m_cpuStart = 0;
};
